/*
 * Passes each impact-frame event of a strike clip on to the character's matching process method,
 * doing without the character if there is none. The left, right and tap events also play the block
 * sound afterwards.
 */
#include "game/character/check_hit_block.h"

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/character/character_animation_names.h"
#include "game/character/charactor_control.h"

namespace {

void PlayBlockHit() {
    if (SoundControl::instance) SoundControl::instance->PlaySound(sound_name::kBlockHit);
}

}  // namespace

// The clips' events find these methods by name, so a name changed on one side alone leaves its
// strike without effect.
CheckHitBlock::CheckHitBlock() {
    expose(character_anim::kHitLeftEvent, &CheckHitBlock::HitLeft);
    expose(character_anim::kHitRightEvent, &CheckHitBlock::HitRight);
    expose(character_anim::kTapEvent, &CheckHitBlock::Tap);
    expose(character_anim::kHitUpEvent, &CheckHitBlock::HitUp);
    expose(character_anim::kHitDownEvent, &CheckHitBlock::HitDown);
}

// The sound plays whether or not a block was there and whatever the block decided.
void CheckHitBlock::HitLeft() {
    if (CharactorControl::instance) CharactorControl::instance->HitLeftProcess();
    PlayBlockHit();
}

void CheckHitBlock::HitRight() {
    if (CharactorControl::instance) CharactorControl::instance->HitRightProcess();
    PlayBlockHit();
}

void CheckHitBlock::Tap() {
    if (CharactorControl::instance) CharactorControl::instance->TapDelay();
    PlayBlockHit();
}

// No block sound here: StrikeKnife plays its own when a knife is destroyed, and a failed strike
// gets the stun's.
void CheckHitBlock::HitUp() {
    if (CharactorControl::instance) CharactorControl::instance->HitUp_Process();
}

void CheckHitBlock::HitDown() {
    if (CharactorControl::instance) CharactorControl::instance->HitDown_Process();
}
