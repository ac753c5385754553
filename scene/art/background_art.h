#pragma once
// The backdrop behind the column, as panels hung one below the other: a cool sky that darkens with
// depth, through dusk and a cave to a deep glow, so the picture list doubles as a depth meter. Each
// panel starts with the colour the one above ends with.

#include <array>
#include <string>
#include <vector>

#include "platform/draw/sprite.h"
#include "platform/math.h"
#include "platform/shapes/shape_paint.h"

namespace scene {

// Wide enough for a 3:4 tablet showing 5.5 world units above and below its centre. A panel's height is
// the step from one to the next, and at least the view's height plus the shake both ways: the two panels
// swap when the camera reaches the lower one's middle. Eight panels of 18 cover the camera's whole descent.
constexpr platform::Vec2 kBackgroundPanelSize{8.4f, 18};

// A column theme's palette for the backdrop: the colour at each depth, from the top of the first panel
// (0) to the bottom of the last (1), and the cave walls'.
struct Backdrop {
    std::string name;  // in the pictures' names; empty for the classic one
    std::array<platform::GradientStop, 8> ramp;
    platform::Color rock, deep_rock, rim, deep_rim;
};
Backdrop classic_backdrop();

// In order of descent.
std::vector<platform::Sprite> make_background_art(const Backdrop& look = classic_backdrop());

}  // namespace scene
