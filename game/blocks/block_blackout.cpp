/*
 * A block that needs two strikes. The first, whatever its direction, only colours the arrow with
 * RealColor and sets LightOn; each later one is judged by CheckDirection and either slides the
 * block away or stuns the character.
 */
#include "game/blocks/block_blackout.h"

#include "game/blocks/block_controller.h"
#include "game/blocks/block_kinds.h"
#include "game/blocks/block_parts.h"
#include "game/blocks/final_strike.h"

void Block_Blackout::set(platform::Color color) {
    tint_body(object(), color);
}

void Block_Blackout::setArrowColor() {
    colour_arrow(object(), RealColor);
}

void Block_Blackout::on_start() {
    LightOn = false;
}

void Block_Blackout::CheckHit(Charactor_anim anim) {
    if (!LightOn) {
        LightOn = true;
        setArrowColor();
        return;
    }
    if (CheckDirection(anim)) {
        // A right strike returns even without a controller, so it never stuns.
        if (BlockController::instance) BlockController::instance->Slide(object(), direction);
        return;
    }
    stun_living_character();
}

bool Block_Blackout::CheckDirection(Charactor_anim anim) {
    // Every kind but those that take strikes of their own first (tap, twice).
    const BlockKind* kind = block_kind(blocktype);
    // A blocktype with no known kind counts as unrecognised too.
    const bool recognised = kind && kind->family != BlockFamily::tap && kind->family != BlockFamily::twice;
    return check_final_strike(blocktype, recognised, anim, direction);
}
