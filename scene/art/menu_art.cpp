/*
 * Paints the menu, the run's controls and the dialog pieces, and returns them in one MenuSprites.
 * make_menu_sprites gives each sprite a name, a box and a drawing; where one painter serves
 * several sprites, a small lambda supplies the size, colours or state. Two helpers carry the
 * shared look: plate for raised rectangular buttons and round_plate for round controls, with
 * symbols painted on top. Painters use the size constants or matching literals as coordinates, so
 * altering a box means checking its painter. Later fills cover earlier ones, so each control is
 * built from its shadow upwards.
 */
#include "scene/art/menu_art.h"

#include <cmath>
#include <string>

#include "scene/art/painter.h"
#include "scene/art/palette.h"

namespace scene {
namespace {

using platform::Circle;
using platform::Color;
using platform::Ellipse;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Star;
using platform::Vec2;

// The accent: everything pressable.
constexpr Color kAccentTop = hex(0x3fe0a0);
constexpr Color kAccentBottom = hex(0x14a878);
constexpr Color kAccentEdge = hex(0x0b7a58);

platform::Sprite ui(std::string name, Vec2 size, std::function<void(ShapeCanvas&)> draw, float density = 1) {
    return painted(
        {.name = std::move(name), .size = size, .design_units = kUiDesignUnits, .density = density},
        std::move(draw));
}

// A raised plate: a darker lip under a gradient face, a shine along the top.
void plate(ShapeCanvas& c, Vec2 size, Color top, Color bottom, Color edge) {
    // The corner radius follows the height up to a cap of 56. A plate 150 high would get 57 and is
    // capped, while a look's plate, 84 high, gets about 32.
    const float r = std::min(size.y * 0.38f, 56.0f);
    const RoundedRect lip{{8, 10}, {size.x - 16, size.y - 22}, r};
    // The face ends at size.y - 24 and the lip at size.y - 12, so 12 units of the darker edge show
    // below it. The last 12 units of the box are left to the shadow.
    const RoundedRect face{{8, 4}, {size.x - 16, size.y - 28}, r};
    c.shadow(lip, {.offset = {0, 6}, .blur = 10, .color = kShadow});
    c.fill(lip, edge);
    c.fill(face, Paint::linear({0, 4}, {0, size.y - 24}, top, bottom));
    c.fill(RoundedRect{{24, 12}, {size.x - 48, (size.y - 28) * 0.36f}, r * 0.7f}, Color{1, 1, 1, 0.22f});
}

void accent_plate(ShapeCanvas& c, Vec2 size) {
    plate(c, size, kAccentTop, kAccentBottom, kAccentEdge);
}

void round_plate(ShapeCanvas& c, Vec2 size) {
    const Vec2 centre{size.x / 2, size.y / 2 - 4};
    // The radius comes from the width alone, so the size has to be square. A box of 150 gives a
    // centre of (75, 71) and a radius of 65; one of 170 gives (85, 81) and 75. The symbols painted
    // on top use literals worked out for these two boxes.
    const float r = size.x / 2 - 10;
    c.shadow(Circle{{centre.x, centre.y + 6}, r}, {.offset = {0, 5}, .blur = 10, .color = kShadow});
    c.fill(Circle{{centre.x, centre.y + 6}, r}, kAccentEdge);
    c.fill(Circle{centre, r}, Paint::linear({0, centre.y - r}, {0, centre.y + r}, kAccentTop, kAccentBottom));
    c.fill(Ellipse{{centre.x, centre.y - r * 0.5f}, {r * 0.6f, r * 0.28f}}, Color{1, 1, 1, 0.22f});
}

void paint_pause(ShapeCanvas& c) {
    round_plate(c, kRoundButton);
    // The bars run from y = 44 to 98, centred on 71, the height of the plate's centre.
    for (float x : {54.0f, 84.0f}) c.fill(RoundedRect{{x, 44}, {14, 54}, 7}, kWhite);
}

void paint_options(ShapeCanvas& c) {
    round_plate(c, kRoundButton);
    // The centre round_plate works out for a 150-unit box, written as literals; it has to follow
    // if kRoundButton changes.
    const Vec2 m{75, 71};
    c.fill(Star{m, 8, 46, 34, 4, 0}, kWhite);
    // The gear's hole is a disc in the plate's lower colour laid over the white star, not an
    // opening cut through it.
    c.fill(Circle{m, 15}, kAccentBottom);
}

// Easy to impossible: mint, sky, amber, coral, cooling to heat as the level climbs.
constexpr Color kLevelColours[4][3] = {
    {hex(0x7df0c2), hex(0x2fcf93), hex(0x1b9468)},
    {hex(0x7fd0ff), hex(0x3a9df2), hex(0x2468b0)},
    {hex(0xffd36b), hex(0xf5a623), hex(0xb0700f)},
    {hex(0xff8a7a), hex(0xf2574a), hex(0xa8302a)},
};

void paint_level_mark(ShapeCanvas& c) {
    const Vec2 m{40, 40};
    c.shadow(Circle{m, 32}, {.offset = {0, 3}, .blur = 5, .color = kShadow});
    c.fill(Circle{m, 32}, kWhite);
    c.fill(
        Polygon{{{20, 40}, {29, 31}, {36, 38}, {53, 20}, {62, 29}, {36, 56}}, platform::FillRule::nonzero, 3},
        hex(0x2a2660));
}

void paint_hint_panel(ShapeCanvas& c) {
    // The body ends at y = 310, leaving 10 units of the box for the shadow below.
    const RoundedRect body{{8, 8}, {kHintPanel.x - 16, kHintPanel.y - 18}, 44};
    c.shadow(body, {.offset = {0, 8}, .blur = 16, .color = kShadow});
    c.fill(body, Paint::linear({0, 8}, {0, kHintPanel.y}, hex(0x3a3580, 0.94f), hex(0x221f52, 0.94f)));
    c.inner_shadow(body, {.offset = {0, 3}, .blur = 3, .color = {1, 1, 1, 0.25f}});
}

// A fingertip pressing: a soft ring around a white pad.
void paint_hint_finger(ShapeCanvas& c) {
    // Ring and pad share the middle of the box, so the point being pressed is the sprite's centre.
    const Vec2 m{kHintFinger.x / 2, kHintFinger.y / 2};
    c.fill(platform::Ring{m, 36, 6}, Color{1, 1, 1, 0.55f});
    c.shadow(Circle{m, 24}, {.offset = {0, 3}, .blur = 6, .color = kShadow});
    c.fill(Circle{m, 24}, Paint::linear({0, m.y - 24}, {0, m.y + 24}, kWhite, hex(0xe4e2f6)));
}

void paint_cookie(ShapeCanvas& c) {
    round_plate(c, kItemButton);
    const Vec2 m{85, 78};
    c.fill(Circle{m, 46}, Paint::linear({0, 32}, {0, 124}, hex(0xf2b25c), hex(0xc97a2c)));
    // Chips are offsets from the cookie's centre. The farthest lies about 26 units out, 33 with
    // its own radius, well inside the cookie's 46.
    for (Vec2 chip : {Vec2{-18, -16}, Vec2{14, -22}, Vec2{20, 10}, Vec2{-12, 18}, Vec2{2, -2}})
        c.fill(Circle{{m.x + chip.x, m.y + chip.y}, 7}, hex(0x5a3418));
    c.fill(Ellipse{{m.x - 16, m.y - 26}, {14, 6}}, Color{1, 1, 1, 0.35f});
}

void paint_booster(ShapeCanvas& c) {
    round_plate(c, kItemButton);
    // A lightning bolt: the run that breaks blocks by itself.
    c.fill(Polygon{{{96, 28}, {52, 90}, {82, 90}, {70, 134}, {120, 66}, {90, 66}, {104, 28}},
                   platform::FillRule::nonzero,
                   3},
           Paint::linear({0, 28}, {0, 134}, hex(0xfff27a), hex(0xffb21f)));
}

void paint_potion(ShapeCanvas& c) {
    round_plate(c, kItemButton);
    c.fill(RoundedRect{{72, 30}, {26, 30}, 6}, hex(0xd8ecff));
    // The bulb's top is at y = 52 and the neck reaches down to 60, so the two pieces of glass
    // merge in one colour. The drink, 33 in radius and 2 units lower, starts at 61, just under the
    // neck, with glass left showing all round.
    c.fill(Circle{{85, 92}, 40}, hex(0xd8ecff));
    c.fill(Circle{{85, 94}, 33}, Paint::linear({0, 62}, {0, 128}, hex(0xff6b7d), hex(0xd81f45)));
    // Painted after the neck, since the cork covers its top 6 units.
    c.fill(RoundedRect{{68, 24}, {34, 12}, 5}, hex(0x9a6a3a));
    c.fill(Ellipse{{72, 80}, {9, 14}}, Color{1, 1, 1, 0.5f});
}

void paint_card(ShapeCanvas& c) {
    // These literals belong to the 900 x 1100 box given in make_menu_sprites. The body ends at
    // (886, 1082), leaving more room below than above because the shadow falls downwards.
    const RoundedRect body{{14, 10}, {872, 1072}, 64};
    c.shadow(body, {.offset = {0, 14}, .blur = 30, .color = {0.02f, 0.01f, 0.08f, 0.5f}});
    c.fill(body, Paint::linear({0, 10}, {0, 1082}, hex(0x3a3580), hex(0x221f52)));
    c.inner_shadow(body, {.offset = {0, 4}, .blur = 4, .color = {1, 1, 1, 0.25f}});
    c.fill(RoundedRect{{40, 36}, {820, 150}, 48}, Color{1, 1, 1, 0.06f});
}

void paint_pill(ShapeCanvas& c) {
    // A radius of 64 is half the height of 128, which makes the ends full half circles. With no
    // drop shadow and a dark inner one, the pill looks sunk rather than raised.
    const RoundedRect pill{{8, 6}, {584, 128}, 64};
    c.fill(pill, Color{0.05f, 0.04f, 0.16f, 0.45f});
    c.inner_shadow(pill, {.offset = {0, 4}, .blur = 6, .color = {0, 0, 0, 0.35f}});
}

void paint_quiet(ShapeCanvas& c) {
    plate(c, kButton, hex(0x6a63c8), hex(0x4d46a6), hex(0x332d7a));
}

void paint_switch(ShapeCanvas& c, bool on) {
    const RoundedRect track{{8, 10}, {174, 80}, 40};
    c.fill(track, on ? Paint::linear({0, 10}, {0, 90}, kAccentTop, kAccentBottom)
                     : Paint::linear({0, 10}, {0, 90}, hex(0x5b5784), hex(0x46426c)));
    c.inner_shadow(track, {.offset = {0, 4}, .blur = 6, .color = {0, 0, 0, 0.35f}});
    // 48 and 142 are the centres of the track's round ends: 8 + 40 and 182 - 40. A knob of radius
    // 32 in an end of radius 40 keeps an even margin of 8 around it.
    const Circle knob{{on ? 142.0f : 48.0f, 50}, 32};
    c.shadow(knob, {.offset = {0, 3}, .blur = 6, .color = kShadow});
    c.fill(knob, Paint::linear({0, 18}, {0, 82}, kWhite, hex(0xdcdcf0)));
}

void paint_coin(ShapeCanvas& c) {
    const Vec2 m{38, 37};
    c.shadow(Circle{m, 32}, {.offset = {0, 3}, .blur = 5, .color = kShadow});
    c.fill(Circle{m, 32}, hex(0xd98a12));
    // The face is 2 units smaller and 2 higher than the dark disc. Their tops meet at y = 5, while
    // below the face stops at 65 and the disc at 69, so the coin's edge shows underneath.
    c.fill(Circle{{m.x, m.y - 2}, 30}, Paint::linear({0, 7}, {0, 67}, hex(0xffe066), hex(0xf5a623)));
    c.fill(Circle{{m.x, m.y - 2}, 20}, hex(0xf7b733));
    c.fill(RoundedRect{{m.x - 5, m.y - 16}, {10, 28}, 5}, hex(0xfff4c2));
}

// The stars sit on the band's round ends, where the caption's letters never reach.
void paint_new_best(ShapeCanvas& c) {
    const RoundedRect band{{20, 14}, {320, 80}, 40};
    c.shadow(band, {.offset = {0, 5}, .blur = 10, .color = kShadow});
    c.fill(band, Paint::linear({0, 14}, {0, 94}, hex(0xffe45c), hex(0xff9a1f)));
    // A star reaches 22 units from its centre, so the pair spans x = 8 to 52 and 308 to 352. They
    // overhang the band, which runs from 20 to 340, yet stay inside the 360-unit box.
    for (const float x : {30.0f, 330.0f}) {
        c.shadow(Star{{x, 54}, 5, 22, 10, 2, -90}, {.offset = {0, 2}, .blur = 4, .color = kShadow});
        c.fill(Star{{x, 54}, 5, 22, 10, 2, -90}, kWhite);
    }
}

void paint_ring(ShapeCanvas& c) {
    const Vec2 m{150, 150};
    c.shadow(Circle{m, 132}, {.offset = {0, 6}, .blur = 12, .color = kShadow});
    c.fill(Circle{m, 132}, Paint::linear({0, 18}, {0, 282}, hex(0x1c1944), hex(0x2a2660)));
    c.fill(platform::Ring{m, 120, 18}, Paint::linear({0, 20}, {0, 280}, kAccentTop, kAccentBottom));
    // The circle of 110 is smaller than the dial's disc of 132, so the inner shadow sinks the
    // middle and leaves the outer rim alone.
    c.inner_shadow(Circle{m, 110}, {.offset = {0, 5}, .blur = 8, .color = {0, 0, 0, 0.4f}});
}

constexpr Color kTileColours[6][2] = {
    {hex(0xff8a7a), hex(0xf2574a)},  // coral
    {hex(0xffd36b), hex(0xf5a623)},  // amber
    {hex(0x7df0c2), hex(0x2fcf93)},  // mint
    {hex(0x7fd0ff), hex(0x3a9df2)},  // sky
    {hex(0xb79cff), hex(0x8460f0)},  // violet
    {hex(0xff9cc8), hex(0xf0609f)},  // rose
};

// The colour indexes kTileColours without a check, so it must be 0 to 5. The face ends at y = 128
// and the lip at 144, which shows 16 units of the slab's front in a darker shade of its lower
// colour.
void paint_tile(ShapeCanvas& c, int colour) {
    const RoundedRect lip{{6, 14}, {116, 130}, 26};
    const RoundedRect face{{6, 6}, {116, 122}, 26};
    c.shadow(lip, {.offset = {0, 6}, .blur = 10, .color = kShadow});
    c.fill(lip, shade(kTileColours[colour][1], 0.7f));
    c.fill(face, Paint::linear({0, 6}, {0, 128}, kTileColours[colour][0], kTileColours[colour][1]));
    c.fill(RoundedRect{{18, 14}, {92, 30}, 14}, Color{1, 1, 1, 0.25f});
}

void paint_hint_slab(ShapeCanvas& c) {
    const RoundedRect slab{{6, 6}, {kHintSlab.x - 12, kHintSlab.y - 14}, 16};
    // The lip is the slab's own shape moved 6 units down and painted first, in the amber of the
    // title tiles, so the two change colour together.
    c.fill(RoundedRect{{6, 12}, {kHintSlab.x - 12, kHintSlab.y - 14}, 16}, shade(kTileColours[1][1], 0.7f));
    c.fill(slab, Paint::linear({0, 6}, {0, kHintSlab.y - 8}, kTileColours[1][0], kTileColours[1][1]));
}

void paint_look_tile(ShapeCanvas& c, bool worn) {
    const RoundedRect tile{{6, 6}, {kLookTile.x - 12, kLookTile.y - 16}, 40};
    c.shadow(tile, {.offset = {0, 6}, .blur = 10, .color = {0.02f, 0.01f, 0.08f, 0.35f}});
    // The ring is a larger plate behind the tile, so it must come before the tile's fill. It
    // stands out 6 units on each side, and its radius of 46 against 40 keeps that width even round
    // the corners.
    if (worn) c.fill(RoundedRect{{0, 0}, {kLookTile.x, kLookTile.y - 4}, 46}, kAccentTop);
    c.fill(tile, Paint::linear({0, 6}, {0, kLookTile.y - 10}, hex(0x4a44a0), hex(0x37318a)));
    c.inner_shadow(tile, {.offset = {0, 3}, .blur = 3, .color = {1, 1, 1, 0.18f}});
}

constexpr Vec2 kBackdrop{1080, 1920};

void paint_menu_sky(ShapeCanvas& c) {
    // The sun's warmth high on the right, soft clouds down both sides, a hint of the column below.
    c.fill(Circle{{860, 260}, 420},
           Paint::radial({860, 260}, 420, Color{1, 0.97f, 0.85f, 0.6f}, Color{1, 0.95f, 0.8f, 0}));
    const Vec2 clouds[] = {{150, 420}, {930, 760}, {120, 1180}, {900, 1500}, {520, 1780}};
    for (std::size_t i = 0; i < std::size(clouds); ++i) {
        // The remainder cycles three sizes, giving 60, 74, 88, 60 and 74 for the five clouds.
        const float s = 60.0f + 14.0f * static_cast<float>(i % 3);
        const Color white{1, 1, 1, 0.55f};
        const Vec2 at = clouds[i];
        // The slab's lower edge is at 0.7 s below the cloud's point and both circles stop at 0.65
        // s, so the cloud keeps a flat base. The shapes are translucent, so their overlaps look
        // denser.
        c.fill(RoundedRect{{at.x - s * 1.6f, at.y - s * 0.2f}, {s * 3.2f, s * 0.9f}, s * 0.45f}, white);
        c.fill(Circle{{at.x - s * 0.7f, at.y - s * 0.1f}, s * 0.75f}, white);
        c.fill(Circle{{at.x + s * 0.35f, at.y - s * 0.35f}, s}, white);
    }
}

}  // namespace

MenuSprites make_menu_sprites() {
    MenuSprites s;
    // The sky's own colours are the backdrop stops given here; paint_menu_sky adds just the sun's
    // glow and the clouds. Such soft shapes lose little at a quarter of the usual density.
    s.backdrop = painted({.name = "menu_backdrop",
                          .size = kBackdrop,
                          .design_units = kUiDesignUnits,
                          .density = 0.25f,
                          .backdrop = {{0, hex(0x4f9fea)}, {0.55f, hex(0x9fd6f6)}, {1, hex(0x98a3ea)}}},
                         paint_menu_sky);
    // The count must match title_tiles and the rows of kTileColours. The index is captured by
    // value, so each drawing keeps its own colour whenever it is run.
    for (int i = 0; i < 6; ++i)
        s.title_tiles[i] =
            ui("menu_tile_" + std::to_string(i), kTitleTile, [i](ShapeCanvas& c) { paint_tile(c, i); });
    s.accent_wide = ui("ui_accent_wide", kWideButton, [](ShapeCanvas& c) { accent_plate(c, kWideButton); });
    s.accent = ui("ui_accent", kButton, [](ShapeCanvas& c) { accent_plate(c, kButton); });
    s.quiet = ui("ui_quiet", kButton, paint_quiet);
    s.round_pause = ui("ui_pause", kRoundButton, paint_pause);
    s.round_options = ui("ui_options", kRoundButton, paint_options);
    s.round_plain = ui("ui_round", kRoundButton, [](ShapeCanvas& c) { round_plate(c, kRoundButton); });
    for (int i = 0; i < 4; ++i)
        s.level_plates[i] = ui("ui_level_" + std::to_string(i), kButton, [i](ShapeCanvas& c) {
            // A row holds the top, bottom and edge colours in the order plate takes them.
            plate(c, kButton, kLevelColours[i][0], kLevelColours[i][1], kLevelColours[i][2]);
        });
    s.level_mark = ui("ui_level_mark", kLevelMark, paint_level_mark);
    // The same three greys are written again for look_unaffordable, so a change of shade belongs
    // in both places.
    s.unaffordable = ui("ui_unaffordable", kButton, [](ShapeCanvas& c) {
        plate(c, kButton, hex(0x8a88a8), hex(0x6c6a8c), hex(0x4a4866));
    });
    s.hint_panel = ui("ui_hint_panel", kHintPanel, paint_hint_panel);
    s.hint_finger = ui("ui_hint_finger", kHintFinger, paint_hint_finger);
    s.hint_slab = ui("ui_hint_slab", kHintSlab, paint_hint_slab);
    s.cookie = ui("ui_cookie", kItemButton, paint_cookie);
    s.booster = ui("ui_booster", kItemButton, paint_booster);
    s.potion = ui("ui_potion", kItemButton, paint_potion);
    // Painted at half density, unlike the smaller plates around it.
    s.card = ui("ui_card", {900, 1100}, paint_card, 0.5f);
    s.pill = ui("ui_pill", {600, 140}, paint_pill);
    s.switch_on = ui("ui_switch_on", kSwitchSize, [](ShapeCanvas& c) { paint_switch(c, true); });
    s.switch_off = ui("ui_switch_off", kSwitchSize, [](ShapeCanvas& c) { paint_switch(c, false); });
    s.coin = ui("ui_coin", kCoinIcon, paint_coin);
    s.new_best = ui("ui_new_best", kBadge, paint_new_best);
    s.ring = ui("ui_ring", kRing, paint_ring);
    // The two tiles share one box, so swapping the plain one for the worn one does not move or
    // resize the picture.
    s.look_tile = ui("ui_look_tile", kLookTile, [](ShapeCanvas& c) { paint_look_tile(c, false); });
    s.look_tile_worn = ui("ui_look_tile_worn", kLookTile, [](ShapeCanvas& c) { paint_look_tile(c, true); });
    s.look_buy = ui("ui_look_buy", kLookPlate, [](ShapeCanvas& c) { accent_plate(c, kLookPlate); });
    s.look_unaffordable = ui("ui_look_unaffordable", kLookPlate, [](ShapeCanvas& c) {
        plate(c, kLookPlate, hex(0x8a88a8), hex(0x6c6a8c), hex(0x4a4866));
    });
    // Borrows the second level's sky colours, and look_worn the third level's amber, so
    // recolouring those levels also recolours these plates.
    s.look_use = ui("ui_look_use", kLookPlate, [](ShapeCanvas& c) {
        plate(c, kLookPlate, kLevelColours[1][0], kLevelColours[1][1], kLevelColours[1][2]);
    });
    s.look_worn = ui("ui_look_worn", kLookPlate, [](ShapeCanvas& c) {
        plate(c, kLookPlate, kLevelColours[2][0], kLevelColours[2][1], kLevelColours[2][2]);
    });
    return s;
}

}  // namespace scene
