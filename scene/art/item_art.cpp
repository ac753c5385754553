/*
 * Paints the item and advert pictures out of vector shapes and returns them together in one
 * ItemSprites. make_item_sprites pairs a name and a box size with a paint function; the interface
 * pictures go through ui, which sets the interface's design units, while the two sized in world
 * units call painted directly. The paint functions are given no size: they read the same
 * constants, or use literals that fit the box, so a box and its painter have to change together.
 * Within a painter the order is depth, later shapes covering earlier ones, which is why shadows
 * and dark backs come first.
 */
#include "scene/art/item_art.h"

#include <string>

#include "scene/art/menu_art.h"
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
using platform::Vec2;

platform::Sprite ui(std::string name, Vec2 size, Drawing draw, float density = 1) {
    return painted(
        {.name = std::move(name), .size = size, .design_units = kUiDesignUnits, .density = density},
        std::move(draw));
}

// A heart from two circles and a point, centred on m, r across each lobe.
void heart(ShapeCanvas& c, Vec2 m, float r, const Paint& paint) {
    // The lobe centres sit 0.9 r either side of m, so the two circles overlap by 0.2 r and leave
    // no gap between them. With r = 20 the lobes reach 38 units out from m.
    c.fill(Circle{{m.x - r * 0.9f, m.y - r * 0.4f}, r}, paint);
    c.fill(Circle{{m.x + r * 0.9f, m.y - r * 0.4f}, r}, paint);
    c.fill(
        Polygon{{{m.x - r * 1.85f, m.y - r * 0.1f}, {m.x + r * 1.85f, m.y - r * 0.1f}, {m.x, m.y + r * 1.9f}},
                platform::FillRule::nonzero,
                r * 0.3f},
        paint);
}

void paint_revive(ShapeCanvas& c) {
    const Vec2 size = kItemButton;
    // For the 170-unit box this gives a centre of (85, 81) and a radius of 75, the same figures
    // round_plate in menu_art.cpp reaches, so the revive icon matches the other item controls in
    // shape.
    const Vec2 m{size.x / 2, size.y / 2 - 4};
    const float r = size.x / 2 - 10;
    c.shadow(Circle{{m.x, m.y + 6}, r}, {.offset = {0, 5}, .blur = 10, .color = kShadow});
    c.fill(Circle{{m.x, m.y + 6}, r}, hex(0x7a2a8a));
    c.fill(Circle{m, r}, Paint::linear({0, m.y - r}, {0, m.y + r}, hex(0xd08cff), hex(0x9a4fe0)));
    heart(c, {m.x, m.y - 4}, 20, Paint::linear({0, 50}, {0, 120}, hex(0xff7d92), hex(0xe02850)));
    // The wings of a second chance.
    for (float side : {-1.0f, 1.0f}) {
        // Multiplying the offsets by side mirrors the wing about the centre, which also reverses
        // the winding of its points. The nonzero rule fills both directions alike.
        const float x = m.x + side * 44;
        c.fill(Polygon{{{x, m.y - 26},
                        {x + side * 26, m.y - 40},
                        {x + side * 20, m.y - 12},
                        {x + side * 28, m.y - 6},
                        {x + side * 14, m.y + 12},
                        {x, m.y + 2}},
                       platform::FillRule::nonzero,
                       5},
               kWhite);
    }
    // Drawn last, so the shine lies over the heart and the wings as well as the disc.
    c.fill(platform::Ellipse{{m.x, m.y - r * 0.55f}, {r * 0.55f, r * 0.22f}}, Color{1, 1, 1, 0.22f});
}

// The ring is the combo badge's gold on a dark groove, like the score's plate: it reads on any sky.
void paint_ring(ShapeCanvas& c) {
    const Vec2 m{kRingSize.x / 2, kRingSize.y / 2};
    c.stroke(Circle{m, 100}, 20, Paint::linear({0, 0}, {0, kRingSize.y}, hex(0xfff27a), hex(0xff9a1f)));
    c.stroke(Circle{m, 106}, 4, Color{1, 1, 1, 0.55f});
}

void paint_ring_track(ShapeCanvas& c) {
    const Vec2 m{kRingSize.x / 2, kRingSize.y / 2};
    // The same box, centre and radius as paint_ring, with a stroke of 30 against 20: laid at the
    // same place, the groove shows beside the gold. Change the radius in both or they part.
    c.stroke(Circle{m, 100}, 30, Color{0.1f, 0.08f, 0.25f, 0.55f});
}

void paint_ring_badge(ShapeCanvas& c) {
    const Vec2 m{kRingBadge.x / 2, kRingBadge.y / 2 - 2};
    c.shadow(Circle{m, 46}, {.offset = {0, 5}, .blur = 8, .color = {0.05f, 0.03f, 0.15f, 0.4f}});
    c.fill(Circle{m, 48}, Color{1, 1, 1, 1});
    // The gold disc is 6 units smaller than the white one beneath it, and that difference is the
    // white rim.
    c.fill(Circle{m, 42}, Paint::linear({0, 10}, {0, 100}, hex(0xffe45c), hex(0xff9a1f)));
    c.inner_shadow(Circle{m, 42}, {.offset = {0, 4}, .blur = 4, .color = {1, 1, 1, 0.45f}});
}

void paint_time_plate(ShapeCanvas& c) {
    // The plate ends at y = 56 in a box 62 high; the strip left below gives the offset shadow
    // room.
    const RoundedRect plate{{4, 4}, {kTimePlate.x - 8, kTimePlate.y - 10}, 24};
    c.shadow(plate, {.offset = {0, 4}, .blur = 6, .color = {0.04f, 0.02f, 0.12f, 0.3f}});
    c.fill(plate, Paint::linear({0, 4}, {0, kTimePlate.y - 6}, hex(0x2c2756, 0.85f), hex(0x1b1838, 0.9f)));
}

void paint_shop_row(ShapeCanvas& c) {
    const RoundedRect row{{6, 6}, {kShopRow.x - 12, kShopRow.y - 16}, 48};
    c.shadow(row, {.offset = {0, 6}, .blur = 10, .color = {0.02f, 0.01f, 0.08f, 0.35f}});
    c.fill(row, Paint::linear({0, 6}, {0, kShopRow.y - 10}, hex(0x4a44a0), hex(0x37318a)));
    c.inner_shadow(row, {.offset = {0, 3}, .blur = 3, .color = {1, 1, 1, 0.18f}});
}

void paint_health_burst(ShapeCanvas& c) {
    // 160 x 160 design units: a soft glow, a heart in it.
    c.fill(Circle{{80, 80}, 78},
           Paint::radial({80, 80}, 78, Color{1, 0.5f, 0.6f, 0.55f}, Color{1, 0.4f, 0.5f, 0}));
    heart(c, {80, 74}, 22, Paint::linear({0, 40}, {0, 125}, hex(0xff9aa8), hex(0xe0284f)));
    c.fill(platform::Ellipse{{64, 62}, {9, 6}}, Color{1, 1, 1, 0.55f});
}

void paint_spark(ShapeCanvas& c) {
    c.fill(Star{{20, 20}, 4, 19, 6, 2, -90}, hex(0xfff4c2));
}

void paint_ad_card(ShapeCanvas& c) {
    // The body runs from y = 10 to 1460, which is kAdCard.y - 20, the point where its gradient
    // ends too.
    const RoundedRect body{{14, 10}, {kAdCard.x - 28, kAdCard.y - 30}, 70};
    c.shadow(body, {.offset = {0, 16}, .blur = 34, .color = {0.02f, 0.01f, 0.08f, 0.55f}});
    c.fill(body, Paint::linear({0, 10}, {0, kAdCard.y - 20}, hex(0x2c6fd8), hex(0x1b2f86)));
    c.inner_shadow(body, {.offset = {0, 5}, .blur = 5, .color = {1, 1, 1, 0.25f}});
    // Light falling on the card from the top left.
    c.fill(Circle{{180, 140}, 520}, Paint::radial({180, 140}, 520, Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0}));
}

void paint_ad_badge(ShapeCanvas& c) {
    const RoundedRect badge{{4, 4}, {112, 62}, 20};
    c.fill(badge, Color{0.02f, 0.02f, 0.1f, 0.55f});
    c.stroke(badge, 4, Color{1, 1, 1, 0.7f});
}

}  // namespace

ItemSprites make_item_sprites() {
    ItemSprites s;
    s.revive = ui("ui_revive", kItemButton, paint_revive);
    s.ring = ui("ui_double_ring", kRingSize, paint_ring);
    s.ring_track = ui("ui_double_ring_track", kRingSize, paint_ring_track);
    s.ring_badge = ui("ui_double_ring_badge", kRingBadge, paint_ring_badge);
    s.time_plate = ui("ui_double_time_plate", kTimePlate, paint_time_plate);
    s.shop_row = ui("ui_shop_row", kShopRow, paint_shop_row);
    // World units here: a side of 1.6 becomes the 160 design units the painter's literals assume,
    // and the spark's 0.4 becomes 40.
    s.health_burst = painted({.name = "health_burst", .size = kHealthBurst}, paint_health_burst);
    s.spark = painted({.name = "health_spark", .size = {0.4f, 0.4f}}, paint_spark);
    s.ad_card = ui("ui_ad_card", kAdCard, paint_ad_card, 0.5f);
    // This size is repeated by hand in paint_ad_badge, whose 112 x 62 plate leaves 4 units free on
    // each side for the outline.
    s.ad_badge = ui("ui_ad_badge", {120, 70}, paint_ad_badge);
    return s;
}

}  // namespace scene
