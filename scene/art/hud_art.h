#pragma once
// Pictures of the in-run display, for the canvas: sized in reference pixels of the 1080 x 1920 layout,
// painted at the canvas's pixels per reference pixel.

#include "platform/draw/sprite.h"

namespace scene {

struct HudSprites {
    platform::Sprite heart_full, heart_empty;  // 100 x 92
    platform::Sprite score_backdrop;           // 460 x 150, behind the score at the top centre
    platform::Sprite combo_badge;              // 240 x 240, behind the combo's number
    platform::Sprite combo_burst;              // 240 x 240, a ring of light off the badge at a milestone
};

HudSprites make_hud_sprites();

}  // namespace scene
