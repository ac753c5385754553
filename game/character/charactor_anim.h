#pragma once
// The character's actions, in a header of their own so that the blocks, which judge the three strikes
// among them, need not see the character. CharactorControl names them as CharactorControl::Charactor_anim.

#include <cstdint>

// Only TapHit, LeftHit and RightHit ever reach a block.
enum class Charactor_anim : std::int32_t {
    TapHit = 0,
    LeftHit = 1,
    RightHit = 2,
    UpHit_left = 3,
    UpHit_right = 4,
    DownHit_Left = 5,
    DownHit_Right = 6,
    Fall = 7,
    Death = 8,
    Stun = 9,
    Revive = 10,
    Hurt = 11,
};
