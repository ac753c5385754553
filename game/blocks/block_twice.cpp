/*
 * Takes two sideways strikes in order, with Activate recording that the first was accepted. The
 * first is checked against the kind's `before` rule and the second against its final strike, and
 * both come from the kind table. Only the second reaches BlockController::Slide.
 */
#include "game/blocks/block_twice.h"

#include "game/blocks/block_controller.h"
#include "game/blocks/block_kinds.h"
#include "game/blocks/block_parts.h"
#include "game/blocks/final_strike.h"
#include "platform/animation/animator.h"

Block_Twice::Block_Twice() {
    expose("ChangeColor", &Block_Twice::ChangeColor);
}

void Block_Twice::set(platform::Color color) {
    tint_body(object(), color);
}

void Block_Twice::setArrowColor() {
    colour_arrow(object(), RealColor);
}

void Block_Twice::ChangeColor() {
    setArrowColor();
}

void Block_Twice::on_start() {
    Activate = false;
}

// Twice_LeftRight, for example, needs a RightHit first, the strike that sends blocks left, and
// then a LeftHit, which sends it right.
bool Block_Twice::IsFirstStrike(Charactor_anim anim) const {
    using Anim = Charactor_anim;
    const BlockKind* kind = block_kind(blocktype);
    if (!kind) return false;
    return (kind->before == StrikesBefore::one_LeftHit && anim == Anim::LeftHit) ||
           (kind->before == StrikesBefore::one_RightHit && anim == Anim::RightHit);
}

void Block_Twice::CheckHit(Charactor_anim anim) {
    if (!Activate) {
        if (!IsFirstStrike(anim)) {
            stun_living_character();
            return;
        }
        if (auto* animator = object().get<platform::Animator>()) animator->set_trigger("Next");
        // Set at once and not with the colour, so a strike within the 0.25 second delay is already
        // judged as the final one.
        Activate = true;
        // The name must match the one exposed in the constructor.
        invoke("ChangeColor", kColourDelay);
        return;
    }
    if (CheckDirection(anim)) {
        if (BlockController::instance) BlockController::instance->Slide(object(), direction);
        return;
    }
    stun_living_character();
}

bool Block_Twice::CheckDirection(Charactor_anim anim) {
    // Every kind but the tap kinds.
    const BlockKind* kind = block_kind(blocktype);
    const bool recognised = kind && kind->family != BlockFamily::tap;
    return check_final_strike(blocktype, recognised, anim, direction);
}
