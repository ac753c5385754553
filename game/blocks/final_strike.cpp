#include "game/blocks/final_strike.h"

#include "platform/log.h"

namespace {
using Anim = Charactor_anim;
using Kind = IBlock::BlockType;
}  // namespace

std::optional<Anim> final_strike(Kind blocktype) {
    switch (blocktype) {
        // Normal, tap, rotating and blackout kinds fly the way the last word of their name says; the
        // reverse variants take the opposite strike; a twice kind's second word names its final flight.
        case Kind::Normal_Left:
        case Kind::Reverse_Right:
        case Kind::Tap_Left:
        case Kind::Tap_reverseRight:
        case Kind::Rotate_left:
        case Kind::Rotate_ReverseRight:
        case Kind::Twice_LeftLeft:
        case Kind::Twice_RightLeft:
        case Kind::Blockout_left:
        case Kind::Blackout_ReverseRight:
            return Anim::RightHit;
        case Kind::Normal_right:
        case Kind::Reverse_Left:
        case Kind::Tap_right:
        case Kind::Tap_reverseLeft:
        case Kind::Rotate_right:
        case Kind::Rotate_ReverseLeft:
        case Kind::Twice_LeftRight:
        case Kind::Twice_RightRight:
        case Kind::Blackout_right:
        case Kind::Blackout_ReverseLeft:
            return Anim::LeftHit;
    }
    return std::nullopt;
}

bool check_final_strike(Kind blocktype, bool recognised, Anim anim, IBlock::Direction& direction) {
    platform::log::info(strike_name(anim));
    if (!recognised || anim != final_strike(blocktype)) return false;
    if (anim == Anim::LeftHit) {
        direction = IBlock::Direction::right;
        return true;
    }
    if (anim == Anim::RightHit) {
        direction = IBlock::Direction::left;
        return true;
    }
    return false;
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
    return std::to_string(static_cast<int>(anim));
}
