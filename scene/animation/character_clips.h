#pragma once
// The hero's animation clips, posing the parts that build_character_visual makes. Every clip keys every
// part it could have left out of place, so whichever clip comes next starts from a known pose.
// Strikes reach their impact within three frames and call the impact methods there.

#include <memory>

#include "platform/animation/animation_clip.h"
#include "scene/art/character_art.h"

namespace scene {

using ClipPtr = std::shared_ptr<const platform::AnimationClip>;

struct CharacterClips {
    ClipPtr idle;                             // breathing and blinking, looping
    ClipPtr strike_left, strike_right;        // "HitLeft", "HitRight"
    ClipPtr stomp;                            // "Tap"
    ClipPtr swat_up_left, swat_up_right;      // "HitUp"
    ClipPtr swat_down_left, swat_down_right;  // "HitDown"
    ClipPtr fall, stun, hurt, death, revive;
};

// Seconds from a strike clip's start to its impact event.
constexpr float kImpactTime = 0.05f;

CharacterClips make_character_clips(const CharacterArt& art);

}  // namespace scene
