#include "scene/art/marker_art.h"

#include "scene/art/painter.h"
#include "scene/art/palette.h"

namespace scene {
namespace {

using platform::Circle;
using platform::Color;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Star;

// Design units: a hundredth of a world unit, y down; the box is 90 x 50.
void paint_pennant(ShapeCanvas& c) {
    const Polygon cloth{{{10, 5}, {74, 5}, {88, 25}, {74, 45}, {10, 45}}, platform::FillRule::nonzero, 3};
    c.shadow(cloth, {.offset = {0, 2}, .blur = 3, .color = kDeepShadow});
    c.fill(Polygon{cloth.points, cloth.rule, 6}, kDeepInk);
    c.fill(cloth, Paint::linear({0, 5}, {0, 45}, hex(0xffe45c), hex(0xff9a1f)));
    c.fill(RoundedRect{{14, 9}, {56, 8}, 4}, Color{1, 1, 1, 0.3f});
    c.fill(Star{{21, 25}, 5, 8, 3.6f, 1, -90}, kWhite);
    // The staff at the far end and its knob.
    c.fill(RoundedRect{{2, 1}, {8, 48}, 4}, kDeepInk);
    c.fill(Circle{{6, 3}, 4}, hex(0xfff4c2));
}

}  // namespace

MarkerArt make_marker_art() {
    return {.pennant = painted({.name = "best_run_pennant", .size = kMarkerSize}, paint_pennant)};
}

}  // namespace scene
