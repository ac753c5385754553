/*
 * Paints the two knives, their up and down marks, the warning sign and the smoke, and returns them
 * in one KnifeArt. The painters work in design units inside fixed boxes, and make_knife_art turns
 * those boxes into world sizes. Both blades share one box and one grip, so they are
 * interchangeable around the same pivot, and both marks share a box and one arrow. Outlines are
 * not stroked: a slightly larger dark shape is filled first and the coloured one laid over it, so
 * the order of fills matters throughout.
 */
#include "scene/art/knife_art.h"

#include "scene/art/painter.h"
#include "scene/art/palette.h"

namespace scene {
namespace {

using platform::Capsule;
using platform::Chevron;
using platform::Circle;
using platform::Color;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Vec2;

// Design units: a hundredth of a world unit. Blades point right; the guard sits at the box's middle.
constexpr Vec2 kBladeBox{kKnifeLength * 100, 40};

// Shared by both knives and called after the blade is painted. The grip ends at x = 58, short of
// where either blade begins, so the caller must paint a guard afterwards to close the gap.
void paint_grip(ShapeCanvas& c, Color grip, Color wrap) {
    const RoundedRect handle{{6, 13}, {50, 14}, 7};
    c.fill(RoundedRect{{4, 11}, {54, 18}, 9}, kDeepInk);
    c.fill(handle, Paint::linear({0, 13}, {0, 27}, shade(grip, 1.3f), shade(grip, 0.8f)));
    // Wraps start at x = 16, 27, 38 and 49; the last ends at 53, still on the handle, which stops
    // at 56. They stand 1 unit proud of the handle above and below, within its dark outline.
    for (float x = 16; x < 52; x += 11) c.fill(RoundedRect{{x, 12}, {4, 16}, 2}, wrap);
    c.fill(Circle{{8, 20}, 5}, kDeepInk);
    c.fill(Circle{{8, 20}, 3}, hex(0xd4dbea));
}

void paint_dagger(ShapeCanvas& c) {
    const Polygon blade{
        {{62, 12}, {100, 12}, {116, 20}, {100, 28}, {62, 28}}, platform::FillRule::nonzero, 1.5f};
    c.shadow(blade, {.offset = {0, 2}, .blur = 2.5f, .color = kDeepShadow});
    // Takes its points and rule from the blade so the outline follows any change of shape; just
    // the last value differs, 4 against 1.5.
    c.fill(Polygon{blade.points, blade.rule, 4}, kDeepInk);
    c.fill(blade, Paint::linear({0, 12}, {0, 28}, hex(0xf4f7ff), hex(0x9aa5c2)));
    c.fill(Polygon{{{62, 19}, {104, 19}, {112, 20}, {104, 21}, {62, 21}}}, hex(0x6f7a98, 0.7f));
    paint_grip(c, hex(0xffb83d), hex(0x7a4a12));
    // The guard spans x = 55 to 64, covering both the grip's end at 58 and the blade's start at
    // 62. Painted any earlier, it would be cut by them.
    c.fill(RoundedRect{{55, 6}, {9, 28}, 4}, kDeepInk);
    c.fill(RoundedRect{{57, 8}, {5, 24}, 2.5f}, hex(0xc9a24a));
}

void paint_cleaver(ShapeCanvas& c) {
    const Polygon blade{
        {{60, 6}, {106, 4}, {116, 10}, {114, 28}, {100, 36}, {60, 32}}, platform::FillRule::nonzero, 3};
    c.shadow(blade, {.offset = {0, 2}, .blur = 2.5f, .color = kDeepShadow});
    c.fill(Polygon{blade.points, blade.rule, 6}, kDeepInk);
    c.fill(blade, Paint::linear({0, 4}, {0, 36}, hex(0x8c95b0), hex(0x4c5470)));
    // The honed edge along the belly, and a hole near the spine.
    c.fill(Polygon{{{62, 28}, {112, 24}, {100, 34}, {62, 31}}, platform::FillRule::nonzero, 1},
           hex(0xe8edf8));
    c.fill(Circle{{102, 12}, 3.5f}, kDeepInk);
    paint_grip(c, hex(0xa98bff), hex(0x3d2a7a));
    // Here the guard is plain ink, from x = 55 to 62, and hides the join between the grip's end at
    // 58 and the blade's start at 60.
    c.fill(RoundedRect{{55, 8}, {7, 26}, 3}, kDeepInk);
}

// The marks: a big white arrow, outlined so it reads over the blade and any background.
constexpr Vec2 kMarkBox{60, 60};
constexpr Vec2 kMarkCentre{30, 30};
constexpr float kMarkScale = 1.3f;  // the mark is drawn on 60 design units and shown this much larger

void paint_arrow(ShapeCanvas& c, float sense) {  // sense -1: up (y grows downwards here), +1: down
    // The sense flips both the offsets and the direction. For -1 the head is centred at y = 24 and
    // the shaft runs from 41 up to 22, so its end is tucked into the head.
    const Chevron head{{kMarkCentre.x, kMarkCentre.y + sense * 6}, 12, 24, 6, {0, sense}};
    const Capsule shaft{
        {kMarkCentre.x, kMarkCentre.y - sense * 11}, {kMarkCentre.x, kMarkCentre.y + sense * 8}, 3.6f};
    c.fill(Chevron{head.center, head.length + 4, head.width + 4, head.thickness + 4, head.direction},
           kDeepInk);
    // Both dark shapes go down before either white one. Finishing the head first and then the
    // shaft would draw an ink line across the arrow where they meet.
    c.fill(Capsule{shaft.a, shaft.b, shaft.radius + 2}, kDeepInk);
    c.fill(shaft, Color{1, 1, 1, 1});
    c.fill(head, Color{1, 1, 1, 1});
}

void paint_mark_up(ShapeCanvas& c) {
    const Circle disc{kMarkCentre, 25};
    c.shadow(disc, {.offset = {0, 2.5f}, .blur = 3, .color = kDeepShadow});
    c.fill(Circle{kMarkCentre, 27}, kDeepInk);
    c.fill(disc, Paint::linear({0, 5}, {0, 55}, hex(0x7ff0c0), hex(0x1fb87e)));
    c.inner_shadow(disc, {.offset = {0, 3}, .blur = 2, .color = {1, 1, 1, 0.4f}});
    paint_arrow(c, -1);
}

void paint_mark_down(ShapeCanvas& c) {
    // Takes the distance from centre to corner, so the shadow, outline and face are one shape at
    // 28, 30 and 27 units. At 30 the corner points lie on the edge of the 60-unit box.
    auto diamond = [](float r) {
        return Polygon{{{kMarkCentre.x, kMarkCentre.y - r},
                        {kMarkCentre.x + r, kMarkCentre.y},
                        {kMarkCentre.x, kMarkCentre.y + r},
                        {kMarkCentre.x - r, kMarkCentre.y}},
                       platform::FillRule::nonzero,
                       6};
    };
    c.shadow(diamond(28), {.offset = {0, 2.5f}, .blur = 3, .color = kDeepShadow});
    c.fill(diamond(30), kDeepInk);
    c.fill(diamond(27), Paint::linear({0, 3}, {0, 57}, hex(0xff9d8a), hex(0xe8453a)));
    c.inner_shadow(diamond(27), {.offset = {0, 3}, .blur = 2, .color = {1, 1, 1, 0.4f}});
    paint_arrow(c, 1);
}

// The 100 must agree with kWorldDesignUnits, by which make_knife_art divides again; otherwise the
// sprite's size would drift from kWarningSignSize.
constexpr Vec2 kWarningBox{kWarningSignSize.x * 100, kWarningSignSize.y * 100};

void paint_warning(ShapeCanvas& c) {
    const Polygon sign{{{42, 5}, {80, 70}, {4, 70}}, platform::FillRule::nonzero, 9};
    c.shadow(sign, {.offset = {0, 3}, .blur = 4, .color = kDeepShadow});
    c.fill(Polygon{sign.points, sign.rule, 12}, kDeepInk);
    c.fill(sign, Paint::linear({0, 5}, {0, 70}, hex(0xffe066), hex(0xff9f1c)));
    c.inner_shadow(sign, {.offset = {0, 3}, .blur = 2.5f, .color = {1, 1, 1, 0.45f}});
    // With its round end the bar stops at y = 53 and the dot below begins at 54, which keeps the
    // two apart by a single unit.
    c.fill(Capsule{{42, 28}, {42, 48}, 5}, kDeepInk);
    c.fill(Circle{{42, 59}, 5}, kDeepInk);
}

constexpr Vec2 kSmokeBox{110, 90};

void paint_smoke(ShapeCanvas& c) {
    struct Puff {
        Vec2 at;
        float r;
    };
    // Later puffs overlap earlier ones. Each is lit from a point 0.3 r up and to the left of its
    // middle, so its shaded side falls at the lower right.
    for (const Puff p : {Puff{{35, 52}, 26}, Puff{{72, 50}, 28}, Puff{{54, 32}, 24}, Puff{{58, 62}, 22}})
        c.fill(Circle{p.at, p.r}, Paint::radial({p.at.x - p.r * 0.3f, p.at.y - p.r * 0.3f}, p.r * 1.2f,
                                                Color{1, 1, 1, 0.95f}, Color{0.78f, 0.76f, 0.88f, 0.85f}));
}

}  // namespace

KnifeArt make_knife_art() {
    constexpr float u = 1 / kWorldDesignUnits;
    // The initialisers have to follow the order of KnifeArt's fields. The marks multiply their
    // size by kMarkScale and divide their design units by it, so the picture grows in the world
    // while its painters still see a box of 60.
    return {
        .dagger = painted({.name = "knife_dagger", .size = kBladeBox * u}, paint_dagger),
        .cleaver = painted({.name = "knife_cleaver", .size = kBladeBox * u}, paint_cleaver),
        .mark_up = painted({.name = "knife_mark_up",
                            .size = kMarkBox * (u * kMarkScale),
                            .design_units = kWorldDesignUnits / kMarkScale},
                           paint_mark_up),
        .mark_down = painted({.name = "knife_mark_down",
                              .size = kMarkBox * (u * kMarkScale),
                              .design_units = kWorldDesignUnits / kMarkScale},
                             paint_mark_down),
        .warning = painted({.name = "knife_warning", .size = kWarningBox * u}, paint_warning),
        .smoke = painted({.name = "knife_smoke", .size = kSmokeBox * u, .density = 0.5f}, paint_smoke),
    };
}

}  // namespace scene
