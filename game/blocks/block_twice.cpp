#include "game/blocks/block_twice.h"

#include "game/blocks/block_controller.h"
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

bool Block_Twice::IsFirstStrike(Charactor_anim anim) const {
    using Anim = Charactor_anim;
    switch (blocktype) {
        case BlockType::Twice_RightLeft:
        case BlockType::Twice_RightRight:
            return anim == Anim::LeftHit;
        case BlockType::Twice_LeftRight:
        case BlockType::Twice_LeftLeft:
            return anim == Anim::RightHit;
        default:
            return false;
    }
}

void Block_Twice::CheckHit(Charactor_anim anim) {
    if (!Activate) {
        if (!IsFirstStrike(anim)) {
            stun_living_character();
            return;
        }
        if (auto* animator = object().get<platform::Animator>()) animator->set_trigger("Next");
        Activate = true;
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
    const auto v = static_cast<int>(blocktype);
    const bool recognised = (v >= 0 && v <= 3) || (v >= 8 && v <= 19);
    return check_final_strike(blocktype, recognised, anim, direction);
}
