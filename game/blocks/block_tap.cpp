/*
 * Runs a tap block through two stages held in Activate: counting taps down, then waiting for the
 * final strike. on_start draws the count and writes the label, and CheckHit moves the stages on,
 * sets the animator triggers and ends in BlockController::Slide.
 */
#include "game/blocks/block_tap.h"

#include <string>

#include "game/blocks/block_controller.h"
#include "game/blocks/block_kinds.h"
#include "game/blocks/block_parts.h"
#include "game/blocks/final_strike.h"
#include "platform/animation/animator.h"
#include "platform/scene.h"

Block_Tap::Block_Tap() {
    // Makes the private method callable by name, so the string has to match the one the animations
    // use.
    expose("ChangeColor", &Block_Tap::ChangeColor);
}

void Block_Tap::set(platform::Color color) {
    tint_body(object(), color);
}

void Block_Tap::setArrowColor() {
    colour_arrow(object(), RealColor);
}

void Block_Tap::ChangeColor() {
    setArrowColor();
}

void Block_Tap::on_start() {
    Activate = false;
    TapCount = DrawCount();
    if (platform::WorldText* label = txt_count.get()) label->text = std::to_string(TapCount);
}

int Block_Tap::DrawCount() {
    // Bounds given the wrong way round would be a reversed range: the smallest count asked for is taken.
    if (MaxCount <= MinCount) return MinCount;
    // The upper bound is excluded: 1 and 5 give counts from 1 to 4.
    return scene().random().range_int(MinCount, MaxCount);
}

void Block_Tap::RandomTap() {
    TapCount = DrawCount();
}

void Block_Tap::SetTrigger(const char* trigger) {
    if (auto* animator = object().get<platform::Animator>()) animator->set_trigger(trigger);
}

void Block_Tap::CheckHit(Charactor_anim anim) {
    if (!Activate) {
        if (anim != Charactor_anim::TapHit) {
            stun_living_character();
            return;
        }
        // With a count of 3, two taps show 2 and then 1, and the third activates the block while
        // the label stays at 1.
        if (TapCount < 2) {
            SetTrigger("Activate");
            Activate = true;
            return;
        }
        --TapCount;
        if (platform::WorldText* label = txt_count.get()) label->text = std::to_string(TapCount);
        SetTrigger("Next");
        return;
    }
    // Once activated, a further TapHit stuns too, since no kind has it as its final strike.
    if (CheckDirection(anim)) {
        if (BlockController::instance) BlockController::instance->Slide(object(), direction);
        return;
    }
    stun_living_character();
}

bool Block_Tap::CheckDirection(Charactor_anim anim) {
    return check_final_strike(blocktype, block_kind(blocktype) != nullptr, anim, direction);
}
