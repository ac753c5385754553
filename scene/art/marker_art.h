#pragma once
// The best-run marker beside the column: a gold pennant on a short staff, its point towards the column,
// with a star by the staff and room on the cloth for the depth it marks.

#include "platform/draw/sprite.h"
#include "platform/math.h"

namespace scene {

// World units: narrow enough to fit beside the column on a 9:21 screen.
constexpr platform::Vec2 kMarkerSize{0.9f, 0.5f};

struct MarkerArt {
    platform::Sprite pennant;  // points right, towards a column on its right
};

MarkerArt make_marker_art();

}  // namespace scene
