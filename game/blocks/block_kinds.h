#pragma once
// The one table of the twenty block kinds: each kind's family, the strike that finally knocks it out,
// which way it then flies, what it takes before that strike, and its points. Every block behaviour, the
// column, the art and the tests read their rules from here.

#include <array>
#include <cstddef>

#include "game/blocks/i_block.h"

// Normal and reverse are the single-hit kinds of one chevron; the reverse variants of the other
// families are marked by `reverse` below.
enum class BlockFamily { normal, reverse, tap, rotating, twice, blackout };

// What a kind takes before its final strike.
enum class StrikesBefore {
    none,
    taps,           // TapHit as many times as the block's count
    one_LeftHit,    // a twice kind's first strike
    one_RightHit,   // likewise
    any_one_strike  // a blackout kind's lighting strike
};

struct BlockKind {
    BlockFamily family;
    // A reverse variant takes the strike opposite to the last word of its name.
    bool reverse;
    Charactor_anim final_strike;  // LeftHit or RightHit, never TapHit
    IBlock::Direction flies;
    StrikesBefore before;
    int points;
};

namespace block_kinds_detail {
using F = BlockFamily;
using A = Charactor_anim;
using D = IBlock::Direction;
using B = StrikesBefore;
}  // namespace block_kinds_detail

// Indexed by the BlockType value.
inline constexpr std::array<BlockKind, 20> kBlockKinds = [] {
    using namespace block_kinds_detail;
    return std::array<BlockKind, 20>{{
        {F::normal, false, A::RightHit, D::left, B::none, 1},              // Normal_Left
        {F::normal, false, A::LeftHit, D::right, B::none, 1},              // Normal_right
        {F::reverse, true, A::LeftHit, D::right, B::none, 2},              // Reverse_Left
        {F::reverse, true, A::RightHit, D::left, B::none, 2},              // Reverse_Right
        {F::tap, false, A::RightHit, D::left, B::taps, 6},                 // Tap_Left
        {F::tap, false, A::LeftHit, D::right, B::taps, 6},                 // Tap_right
        {F::tap, true, A::LeftHit, D::right, B::taps, 6},                  // Tap_reverseLeft
        {F::tap, true, A::RightHit, D::left, B::taps, 6},                  // Tap_reverseRight
        {F::rotating, false, A::RightHit, D::left, B::none, 3},            // Rotate_left
        {F::rotating, false, A::LeftHit, D::right, B::none, 3},            // Rotate_right
        {F::rotating, true, A::LeftHit, D::right, B::none, 3},             // Rotate_ReverseLeft
        {F::rotating, true, A::RightHit, D::left, B::none, 3},             // Rotate_ReverseRight
        {F::twice, false, A::LeftHit, D::right, B::one_RightHit, 5},       // Twice_LeftRight
        {F::twice, false, A::RightHit, D::left, B::one_RightHit, 5},       // Twice_LeftLeft
        {F::twice, false, A::RightHit, D::left, B::one_LeftHit, 5},        // Twice_RightLeft
        {F::twice, false, A::LeftHit, D::right, B::one_LeftHit, 5},        // Twice_RightRight
        {F::blackout, false, A::RightHit, D::left, B::any_one_strike, 4},  // Blockout_left
        {F::blackout, false, A::LeftHit, D::right, B::any_one_strike, 4},  // Blackout_right
        {F::blackout, true, A::LeftHit, D::right, B::any_one_strike, 4},   // Blackout_ReverseLeft
        {F::blackout, true, A::RightHit, D::left, B::any_one_strike, 4},   // Blackout_ReverseRight
    }};
}();

// A LeftHit always sends a block right and a RightHit left.
static_assert([] {
    for (const BlockKind& k : kBlockKinds)
        if ((k.final_strike == Charactor_anim::LeftHit) != (k.flies == IBlock::Direction::right))
            return false;
    return true;
}());

// The row of a kind; none for a value outside the twenty.
constexpr const BlockKind* block_kind(IBlock::BlockType type) {
    const auto v = static_cast<std::size_t>(type);
    return v < kBlockKinds.size() ? &kBlockKinds[v] : nullptr;
}

// The families served by Block_Handler: one right strike knocks them out.
constexpr bool single_hit(BlockFamily family) {
    return family == BlockFamily::normal || family == BlockFamily::reverse || family == BlockFamily::rotating;
}
