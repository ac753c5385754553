#include "game/character/check_hit_block.h"

#include "game/audio/sound_control.h"
#include "game/character/charactor_control.h"

namespace {

void PlayBlockHit() {
    if (SoundControl::instance) SoundControl::instance->PlaySound("BlockHit");
}

}  // namespace

CheckHitBlock::CheckHitBlock() {
    expose("HitLeft", &CheckHitBlock::HitLeft);
    expose("HitRight", &CheckHitBlock::HitRight);
    expose("Tap", &CheckHitBlock::Tap);
    expose("HitUp", &CheckHitBlock::HitUp);
    expose("HitDown", &CheckHitBlock::HitDown);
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

void CheckHitBlock::HitUp() {
    if (CharactorControl::instance) CharactorControl::instance->HitUp_Process();
}

void CheckHitBlock::HitDown() {
    if (CharactorControl::instance) CharactorControl::instance->HitDown_Process();
}
