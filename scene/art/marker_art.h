#pragma once
// The best-run marker beside the column: a gold pennant on a short staff, its point towards the column,
// with room on the cloth for the depth it marks.

#include "platform/draw/sprite.h"
#include "platform/math.h"

namespace scene {

constexpr platform::Vec2 kMarkerSize{1.0f, 0.56f};  // world units

struct MarkerArt {
    platform::Sprite pennant;  // points right, towards a column on its right
};

MarkerArt make_marker_art();

}  // namespace scene
