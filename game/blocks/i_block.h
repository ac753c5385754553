#pragma once
// What every block behaviour offers the column and the character. The character never looks at a
// block's kind: it hands the strike to CheckHit and the block alone judges it.

#include <cstdint>

#include "game/character/charactor_anim.h"
#include "platform/math.h"

class IBlock {
  public:
    // Twenty kinds in six families, each kind's rules in block_kinds.h; the values are stored, so they
    // never change.
    enum class BlockType : std::int32_t {
        Normal_Left = 0,
        Normal_right = 1,
        Reverse_Left = 2,
        Reverse_Right = 3,
        Tap_Left = 4,
        Tap_right = 5,
        Tap_reverseLeft = 6,
        Tap_reverseRight = 7,
        Rotate_left = 8,
        Rotate_right = 9,
        Rotate_ReverseLeft = 10,
        Rotate_ReverseRight = 11,
        Twice_LeftRight = 12,
        Twice_LeftLeft = 13,
        Twice_RightLeft = 14,
        Twice_RightRight = 15,
        Blockout_left = 16,
        Blackout_right = 17,
        Blackout_ReverseLeft = 18,
        Blackout_ReverseRight = 19,
    };

    // Where a knocked-out block flies along world x; left is towards negative x.
    enum class Direction : std::int32_t { left = 0, right = 1 };

    virtual ~IBlock() = default;

    // Tints the body sprite (the sprite of the block's first child).
    virtual void set(platform::Color color) = 0;
    virtual void CheckHit(Charactor_anim anim) = 0;
    virtual BlockType getType() = 0;
};
