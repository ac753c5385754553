/*
 * Answers from the kind table which strike knocks a block out, and tests a given strike against it
 * for the block behaviours. The caller decides through `recognised` which kinds it accepts, so one
 * test serves several families.
 */
#include "game/blocks/final_strike.h"

#include "game/blocks/block_kinds.h"
#include "platform/log.h"

namespace {
using Anim = Charactor_anim;
using Kind = IBlock::BlockType;
}  // namespace

std::optional<Anim> final_strike(Kind blocktype) {
    const BlockKind* kind = block_kind(blocktype);
    // A value outside the table has no final strike, hence the empty result.
    if (!kind) return std::nullopt;
    return kind->final_strike;
}

bool check_final_strike(Kind blocktype, bool recognised, Anim anim, IBlock::Direction& direction) {
    // Logged before the test, so wrong strikes appear as well as right ones.
    platform::log::info(strike_name(anim));
    const BlockKind* kind = block_kind(blocktype);
    // On failure direction keeps its old value, so callers may use it only after true.
    if (!recognised || !kind || anim != kind->final_strike) return false;
    direction = kind->flies;
    return true;
}

std::string strike_name(Anim anim) {
    switch (anim) {
        case Anim::TapHit:
            return "TapHit";
        case Anim::LeftHit:
            return "LeftHit";
        case Anim::RightHit:
            return "RightHit";
        case Anim::UpHit_left:
            return "UpHit_left";
        case Anim::UpHit_right:
            return "UpHit_right";
        case Anim::DownHit_Left:
            return "DownHit_Left";
        case Anim::DownHit_Right:
            return "DownHit_Right";
        case Anim::Fall:
            return "Fall";
        case Anim::Death:
            return "Death";
        case Anim::Stun:
            return "Stun";
        case Anim::Revive:
            return "Revive";
        case Anim::Hurt:
            return "Hurt";
    }
    // Reached only by a value that matches no enumerator; it is returned as its number, so 99
    // gives "99".
    return std::to_string(static_cast<int>(anim));
}
