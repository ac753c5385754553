#pragma once
// The names the character's animator and its strike clips agree on: triggers set by
// CharactorControl, and impact-frame events received by CheckHitBlock.

namespace character_anim {

inline constexpr const char* kTapHit = "TAPHIT";
inline constexpr const char* kLeftHit = "LEFTHIT";
inline constexpr const char* kRightHit = "RIGHTHIT";
inline constexpr const char* kUpLeftHit = "UPLEFTHIT";
inline constexpr const char* kUpRightHit = "UPRIGHTHIT";
inline constexpr const char* kDownLeftHit = "DOWNLEFTHIT";
inline constexpr const char* kDownRightHit = "DOWNRIGHTHIT";
inline constexpr const char* kFall = "FALL";
inline constexpr const char* kDeath = "DEATH";
inline constexpr const char* kStun = "STUN";
inline constexpr const char* kRevive = "REVIVE";
inline constexpr const char* kHurt = "HURT";

// Impact-frame events of the strike clips.
inline constexpr const char* kHitLeftEvent = "HitLeft";
inline constexpr const char* kHitRightEvent = "HitRight";
inline constexpr const char* kTapEvent = "Tap";
inline constexpr const char* kHitUpEvent = "HitUp";
inline constexpr const char* kHitDownEvent = "HitDown";

}  // namespace character_anim
