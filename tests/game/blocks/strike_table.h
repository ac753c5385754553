/*
 * Holds the expected result for each listed block kind as plain constants, so tests compare
 * behaviour with written-out rows instead of repeating the rule. In every row a right strike sends
 * the block left and a left strike sends it right; no row ends with a tap.
 */
#pragma once
// Which strike finally knocks out each kind and where the block then flies, written out row by row.

#include <array>

#include "game/blocks/i_block.h"

namespace blocks_test {

using Anim = Charactor_anim;
using Kind = IBlock::BlockType;
using Dir = IBlock::Direction;

struct FinalStrikeRow {
    Kind kind;
    Anim final_strike;
    Dir flies;
};

// Looked up by the kind's numeric value, so rows must follow the enumerators' order. An extra row
// fails to compile, but a missing one would be silently filled with zero values.
inline constexpr std::array<FinalStrikeRow, 20> kFinalStrikes{{
    {Kind::Normal_Left, Anim::RightHit, Dir::left},
    {Kind::Normal_right, Anim::LeftHit, Dir::right},
    {Kind::Reverse_Left, Anim::LeftHit, Dir::right},
    {Kind::Reverse_Right, Anim::RightHit, Dir::left},
    {Kind::Tap_Left, Anim::RightHit, Dir::left},
    {Kind::Tap_right, Anim::LeftHit, Dir::right},
    {Kind::Tap_reverseLeft, Anim::LeftHit, Dir::right},
    {Kind::Tap_reverseRight, Anim::RightHit, Dir::left},
    {Kind::Rotate_left, Anim::RightHit, Dir::left},
    {Kind::Rotate_right, Anim::LeftHit, Dir::right},
    {Kind::Rotate_ReverseLeft, Anim::LeftHit, Dir::right},
    {Kind::Rotate_ReverseRight, Anim::RightHit, Dir::left},
    {Kind::Twice_LeftRight, Anim::LeftHit, Dir::right},
    {Kind::Twice_LeftLeft, Anim::RightHit, Dir::left},
    {Kind::Twice_RightLeft, Anim::RightHit, Dir::left},
    {Kind::Twice_RightRight, Anim::LeftHit, Dir::right},
    {Kind::Blockout_left, Anim::RightHit, Dir::left},
    {Kind::Blackout_right, Anim::LeftHit, Dir::right},
    {Kind::Blackout_ReverseLeft, Anim::LeftHit, Dir::right},
    {Kind::Blackout_ReverseRight, Anim::RightHit, Dir::left},
}};

// The strikes tried on a block, including the tap.
inline constexpr std::array<Anim, 3> kBlockStrikes{Anim::TapHit, Anim::LeftHit, Anim::RightHit};

}  // namespace blocks_test
