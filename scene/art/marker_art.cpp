#include "scene/art/marker_art.h"

#include "scene/art/painter.h"

namespace scene {
namespace {

using platform::Circle;
using platform::Color;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;

constexpr Color kInk = hex(0x1c1830);
constexpr Color kShadow{0.08f, 0.03f, 0.14f, 0.4f};

// Design units: a hundredth of a world unit, y down; the box is 100 x 56.
void paint_pennant(ShapeCanvas& c) {
    const Polygon cloth{{{10, 6}, {84, 6}, {98, 28}, {84, 50}, {10, 50}}, platform::FillRule::nonzero, 3};
    c.shadow(cloth, {.offset = {0, 2}, .blur = 3, .color = kShadow});
    c.fill(Polygon{cloth.points, cloth.rule, 6}, kInk);
    c.fill(cloth, Paint::linear({0, 6}, {0, 50}, hex(0xffe45c), hex(0xff9a1f)));
    c.fill(RoundedRect{{14, 10}, {64, 10}, 5}, Color{1, 1, 1, 0.3f});
    // The staff at the far end and its knob.
    c.fill(RoundedRect{{2, 2}, {8, 52}, 4}, kInk);
    c.fill(Circle{{6, 4}, 4}, hex(0xfff4c2));
}

}  // namespace

MarkerArt make_marker_art() {
    return {.pennant = painted({.name = "best_run_pennant", .size = kMarkerSize}, paint_pennant)};
}

}  // namespace scene
