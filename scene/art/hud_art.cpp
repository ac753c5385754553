/*
 * Paints the pictures of the in-run display: hearts, the plate behind the score, and the combo's
 * badge and burst. make_hud_sprites pairs each paint function with its box and name through
 * ui_sprite. Matching pictures share geometry, so a full heart can give way to an empty one, or
 * the burst lie over the badge, without a shift.
 */
#include "scene/art/hud_art.h"

#include <cmath>

#include "scene/art/painter.h"
#include "scene/art/palette.h"

namespace scene {
namespace {

using platform::Circle;
using platform::Color;
using platform::Ellipse;
using platform::Heart;
using platform::Paint;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Vec2;

// Design units are reference pixels.
constexpr Vec2 kHeartBox{100, 92};
constexpr Heart kHeartOutline{{50, 44}, 88};
// The widths 88 and 74 leave a white rim of 7 units on each side of the red.
constexpr Heart kHeart{{50, 44.5f}, 74};

void paint_heart_full(ShapeCanvas& c) {
    c.shadow(kHeartOutline, {.offset = {0, 4}, .blur = 6, .color = kShadow});
    c.fill(kHeartOutline, kWhite);
    c.fill(kHeart, Paint::linear({0, 14}, {0, 80}, hex(0xff6b7d), hex(0xe02848)));
    c.inner_shadow(kHeart, {.offset = {0, -5}, .blur = 6, .color = hex(0x9c1030, 0.45f)});
    c.fill(Ellipse{{32, 27}, {9, 6}}, Color{1, 1, 1, 0.75f});
    c.fill(Circle{{45, 24}, 3}, Color{1, 1, 1, 0.6f});
}

void paint_heart_empty(ShapeCanvas& c) {
    c.shadow(kHeartOutline, {.offset = {0, 4}, .blur = 6, .color = {0.05f, 0.03f, 0.15f, 0.2f}});
    c.fill(kHeart, hex(0x1d1a38, 0.55f));
    // Shifted down, the dark edge falls at the top and the heart looks hollow; the full heart
    // shifts its own up and looks raised.
    c.inner_shadow(kHeart, {.offset = {0, 4}, .blur = 5, .color = {0, 0, 0, 0.4f}});
    // The stroke's middle line is at width 81, halfway between 74 and 88, so 7 units of stroke
    // cover the same ring as the full heart's rim.
    c.stroke(Heart{kHeart.center, (kHeart.width + kHeartOutline.width) / 2}, 7, Color{1, 1, 1, 0.6f});
}

constexpr Vec2 kScoreBox{460, 150};
// The radius is half the height of 128, which makes the ends full half circles.
constexpr RoundedRect kScorePlate{{10, 8}, {440, 128}, 64};

void paint_score_backdrop(ShapeCanvas& c) {
    c.shadow(kScorePlate, {.offset = {0, 5}, .blur = 8, .color = {0.04f, 0.02f, 0.12f, 0.3f}});
    c.fill(kScorePlate, Paint::linear({0, 8}, {0, 136}, hex(0x2c2756, 0.62f), hex(0x1b1838, 0.72f)));
    c.inner_shadow(kScorePlate, {.offset = {0, 3}, .blur = 3, .color = {1, 1, 1, 0.3f}});
}

constexpr Vec2 kComboBox{240, 240};
// Four units above the box's middle, which leaves more room below for the badge's shadow.
constexpr Vec2 kComboCentre{120, 116};

// A rosette: a disc with scalloped edges, all circles, which are far cheaper to fill than a star.
void rosette(ShapeCanvas& c, float radius, const Paint& paint) {
    // Scallops sit 30 degrees apart on the disc's edge and reach 1.23 times the radius: 110.7 for
    // the white rosette, within the 116 above the centre. They overlap the disc, so the paint
    // should be opaque or the overlaps would show.
    constexpr int kScallops = 12;
    c.fill(Circle{kComboCentre, radius}, paint);
    for (int i = 0; i < kScallops; ++i) {
        const float a = 2 * platform::kPi * static_cast<float>(i) / kScallops;
        c.fill(Circle{{kComboCentre.x + std::cos(a) * radius, kComboCentre.y + std::sin(a) * radius},
                      radius * 0.23f},
               paint);
    }
}

void paint_combo_badge(ShapeCanvas& c) {
    // One plain circle of 100 stands in for the scalloped edge, which varies between 90 and 110.7.
    c.shadow(Circle{kComboCentre, 100}, {.offset = {0, 7}, .blur = 12, .color = kShadow});
    rosette(c, 90, kWhite);
    rosette(c, 81, Paint::linear({0, 20}, {0, 212}, hex(0xffe45c), hex(0xff9a1f)));
    const Circle disc{kComboCentre, 68};
    c.shadow(disc, {.offset = {0, 3}, .blur = 6, .color = hex(0xa3361a, 0.45f)});
    c.fill(disc, Paint::linear({0, 48}, {0, 184}, hex(0xff6f8e), hex(0xe0305c)));
    c.inner_shadow(disc, {.offset = {0, 5}, .blur = 4, .color = {1, 1, 1, 0.35f}});
    c.fill(Ellipse{{kComboCentre.x - 28, kComboCentre.y - 42}, {18, 9}}, Color{1, 1, 1, 0.35f});
}

// Hollow, so the number stays readable through it as it swells.
void paint_combo_burst(ShapeCanvas& c) {
    // Both strokes follow the same circle: a soft band from 91 to 109 with a bright core from 96
    // to 104.
    c.stroke(Circle{kComboCentre, 100}, 18, Color{1, 0.93f, 0.55f, 0.5f});
    c.stroke(Circle{kComboCentre, 100}, 8, Color{1, 1, 1, 0.95f});
}

// The size is the box undivided, because a design unit here is already a reference pixel.
platform::Sprite ui_sprite(const char* name, Vec2 size, void (*draw)(ShapeCanvas&)) {
    return painted({.name = name, .size = size, .design_units = kUiDesignUnits}, draw);
}

}  // namespace

HudSprites make_hud_sprites() {
    return {
        .heart_full = ui_sprite("hud_heart_full", kHeartBox, paint_heart_full),
        .heart_empty = ui_sprite("hud_heart_empty", kHeartBox, paint_heart_empty),
        .score_backdrop = ui_sprite("hud_score_backdrop", kScoreBox, paint_score_backdrop),
        .combo_badge = ui_sprite("hud_combo_badge", kComboBox, paint_combo_badge),
        .combo_burst = ui_sprite("hud_combo_burst", kComboBox, paint_combo_burst),
    };
}

}  // namespace scene
