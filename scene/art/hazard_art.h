#pragma once
// The spike: a bar of steel teeth across the whole play area, and the red glow beneath it that the
// scene fades in as the teeth near the hero.

#include "platform/draw/sprite.h"
#include "platform/math.h"

namespace scene {

// Wide enough for a 3:4 tablet showing 5.5 world units above and below its centre.
constexpr float kSpikeWidth = 8.4f;

struct HazardArt {
    platform::Sprite spike;  // pivot on the line of the tips
    platform::Sprite glow;   // pivot at its top, to hang from the tips
};

HazardArt make_hazard_art();

}  // namespace scene
