#include "scene/art/block_art.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/draw/rect_mask.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/scene.h"
#include "scene/art/painter.h"
#include "scene/art/palette.h"
#include "scene/art/sorting_layers.h"

namespace scene {
namespace {

using platform::Chevron;
using platform::Color;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Vec2;

constexpr float kPi = 3.14159265f;
constexpr float kMoonX = -1.01f;  // world units from the slab's middle
constexpr Color kWarning = hex(0xffc53d);
constexpr Color kArrowShadow{0.12f, 0.04f, 0.18f, 0.38f};

// Design units: a hundredth of a world unit.
constexpr Vec2 kSlab{250, 50};
constexpr float kFaceHeight = 43;  // the rest is the slab's darker front edge
constexpr float kCorner = 12;
static_assert(kSlab.x - 2 * kCorner == kArrowWindow.x * kWorldDesignUnits,
              "the arrows show between the corners");

// A theme's grain on the face, in greys the tint carries: faint, so that no kind's symbol loses contrast,
// and never in stripes, which mean "reverse".
void paint_material(ShapeCanvas& c, const RoundedRect& face, SlabMaterial material) {
    switch (material) {
        case SlabMaterial::glossy:
            return;
        case SlabMaterial::stone:
            c.with_clip(face, [&] {
                // Speckles, fixed: the same slab on every start.
                for (int i = 0; i < 26; ++i) {
                    const float x = 12 + static_cast<float>((i * 97) % 226);
                    const float y = 4 + static_cast<float>((i * 53) % 29);
                    c.fill(platform::Circle{{x, y}, 1.2f + static_cast<float>(i % 3) * 0.6f},
                           grey(i % 2 == 0 ? 0.55f : 1.0f, 0.35f));
                }
            });
            return;
        case SlabMaterial::wood:
            c.with_clip(face, [&] {
                // Two knots and the rings about them.
                for (const Vec2 knot : {Vec2{52, 20}, Vec2{196, 14}})
                    for (int ring = 0; ring < 3; ++ring)
                        c.fill(platform::Arc{knot, 6.0f + 6 * static_cast<float>(ring), 1.4f, 0,
                                             2 * platform::kPi},
                               grey(0.45f, 0.22f));
            });
            return;
        case SlabMaterial::crystal:
            c.with_clip(face, [&] {
                // Facets: a few pale wedges catching the light.
                for (const float x : {40.0f, 118.0f, 176.0f})
                    c.fill(Polygon{{{x, 0}, {x + 26, 0}, {x - 8, kFaceHeight}, {x - 30, kFaceHeight}},
                                   platform::FillRule::nonzero,
                                   0},
                           grey(1, 0.28f));
            });
            return;
    }
}

void paint_body(ShapeCanvas& c, SlabMaterial material) {
    const RoundedRect slab{{0, 0}, kSlab, kCorner};
    const RoundedRect face{{0, 0}, {kSlab.x, kFaceHeight}, {kCorner, kCorner, 9, 9}};
    c.fill(slab, grey(0.64f));
    // The front edge darkens towards the bottom, where the next slab meets it.
    c.fill(RoundedRect{{0, kFaceHeight}, {kSlab.x, kSlab.y - kFaceHeight}, {0, 0, kCorner, kCorner}},
           Paint::linear({0, kFaceHeight}, {0, kSlab.y}, grey(0.64f), grey(0.5f)));
    c.fill(face,
           Paint::linear({0, 0}, {0, kFaceHeight},
                         {{0, grey(0.93f)}, {0.45f, grey(0.9f)}, {0.85f, grey(0.82f)}, {1, grey(0.76f)}}));
    paint_material(c, face, material);
    c.inner_shadow(face, {.offset = {0, 3}, .blur = 2.5f, .color = {1, 1, 1, 0.75f}});
    // A soft gloss along the upper left: the light comes from above.
    c.fill(RoundedRect{{16, 6}, {92, 5}, 2.5f}, Paint::linear({16, 0}, {108, 0}, grey(1, 0.55f), grey(1, 0)));
    c.fill(platform::Circle{{228, 9}, 2.6f}, grey(1, 0.5f));
}

// The chevron's own box: its tip, arms and caps all lie inside length x width.
Chevron chevron_at(Vec2 center, bool left, float length, float width, float thickness) {
    return {center, length, width, thickness, {left ? -1.0f : 1.0f, 0}};
}

// An outline is the same chevron grown by `by` in every direction: thicker by 2 * by, and as much longer
// and wider, which keeps its centre line in place.
Chevron grown(Chevron c, float by) {
    c.length += 2 * by;
    c.width += 2 * by;
    c.thickness += 2 * by;
    return c;
}

// shaded: a faint cool shade on the lower arm keeps a big white chevron from looking flat; the small
// ones of the strips do without.
void paint_chevron(ShapeCanvas& c, const Chevron& chevron, bool outlined, bool shaded) {
    const float outline = outlined ? chevron.thickness * 0.42f : 0;
    const Chevron back = grown(chevron, outline);
    c.shadow(back, {.offset = {0, 2.5f}, .blur = 3, .color = kArrowShadow});
    if (outlined) c.fill(back, kInk);
    c.fill(chevron, Color{1, 1, 1, 1});
    if (shaded) c.inner_shadow(chevron, {.offset = {0, -1.5f}, .blur = 2, .color = hex(0xc9c3e6, 0.6f)});
}

constexpr Vec2 kChevronBox{46, 46};
constexpr float kChevronLength = 20, kChevronWidth = 32, kChevronThickness = 9.5f;

platform::Sprite chevron_sprite(bool left, bool outlined) {
    return painted(
        {.name =
             std::string(outlined ? "block_reverse_chevron_" : "block_chevron_") + (left ? "left" : "right"),
         .size = kChevronBox * (1 / kWorldDesignUnits)},
        [left, outlined](ShapeCanvas& c) {
            paint_chevron(c, chevron_at({23, 22}, left, kChevronLength, kChevronWidth, kChevronThickness),
                          outlined, true);
        });
}

constexpr Vec2 kBandBox{240, 34};
constexpr RoundedRect kBand{{2, 4}, {236, 25}, 12.5f};

void paint_band(ShapeCanvas& c) {
    c.shadow(kBand, {.offset = {0, 2}, .blur = 3, .color = {0.1f, 0.03f, 0.15f, 0.3f}});
    c.fill(kBand, kInk);
    const RoundedRect inside{{kBand.pos.x + 3, kBand.pos.y + 3}, {kBand.size.x - 6, kBand.size.y - 6}, 9.5f};
    c.fill(inside,
           Paint::linear({0, inside.pos.y}, {0, inside.pos.y + inside.size.y}, hex(0xffd75e), kWarning));
    c.with_clip(inside, [&] {
        const float top = inside.pos.y, bottom = inside.pos.y + inside.size.y, slant = inside.size.y;
        for (float x = -slant; x < kBandBox.x; x += 22)
            c.fill(Polygon{{{x, bottom}, {x + 10, bottom}, {x + 10 + slant, top}, {x + slant, top}}},
                   with_alpha(kInk, 0.92f));
        c.inner_shadow(inside, {.offset = {0, 2}, .blur = 3, .color = {0, 0, 0, 0.35f}});
    });
}

// The strip is long enough to cover the slab wherever in its range the container sits.
constexpr int kStripReach = 7;  // chevrons either side of the middle one
constexpr float kPitch = kArrowPitch * kWorldDesignUnits;
constexpr Vec2 kStripBox{2 * (kStripReach * kPitch + 20), 40};
static_assert(kStripReach * kArrowPitch >= kArrowScrollRange + kBlockSize.x / 2,
              "at either end of its range the strip must still cover the whole slab");

// One chevron painted into a cell a pitch wide, then copied along the strip: painting each of them would
// cost the strip's whole budget. A copy lands on the nearest pixel, half a pixel off at worst.
platform::Sprite strip_sprite(bool left, bool outlined) {
    auto art = std::make_shared<platform::SpriteArt>();
    art->name = std::string(outlined ? "block_reverse_strip_" : "block_strip_") + (left ? "left" : "right");
    art->size = kStripBox * (1 / kWorldDesignUnits);
    art->paint = [left, outlined](float pixels_per_unit) {
        const float scale = pixels_per_unit / kWorldDesignUnits;
        platform::ShapeCanvas cell({kPitch, kStripBox.y}, scale);
        paint_chevron(cell, chevron_at({kPitch / 2, 19}, left, 15, 25, 7.5f), outlined, false);
        const platform::Image tile = cell.take_image();
        platform::ShapeCanvas blank(kStripBox, scale);
        platform::Image strip = blank.take_image();
        for (int k = -kStripReach; k <= kStripReach; ++k) {
            const int x0 = static_cast<int>(std::lround((kStripBox.x / 2 + k * kPitch - kPitch / 2) * scale));
            for (int y = 0; y < std::min(tile.height, strip.height); ++y)
                for (int x = 0; x < tile.width; ++x) {
                    const int to = x0 + x;
                    const std::uint8_t* from = tile.pixel(x, y);
                    // Neighbouring cells may share a column; keep whichever shows more.
                    if (to < 0 || to >= strip.width || from[3] <= strip.pixel(to, y)[3]) continue;
                    std::memcpy(strip.pixel(to, y), from, 4);
                }
        }
        return strip;
    };
    return art;
}

// The tap badge: a dark disc holding a pointing finger with a ripple over its tip, and a pale plate on
// its right for the count, so the number reads on any tint.
constexpr Vec2 kBadgeBox{96, 48};

void paint_tap_badge(ShapeCanvas& c) {
    const RoundedRect pill{{4, 4}, {88, 38}, 19};
    c.shadow(pill, {.offset = {0, 2.5f}, .blur = 3, .color = kArrowShadow});
    c.fill(pill, Paint::linear({0, 4}, {0, 42}, hex(0x3a3058), kInk));
    c.inner_shadow(pill, {.offset = {0, 2}, .blur = 2, .color = {1, 1, 1, 0.22f}});
    const RoundedRect plate{{44, 8}, {44, 30}, 15};
    c.fill(plate, Paint::linear({0, 8}, {0, 38}, Color{1, 1, 1, 1}, hex(0xe4def7)));
    // The finger: a raised index over a rounded fist, white on the dark disc.
    const Color hand{1, 1, 1, 1};
    c.fill(platform::Capsule{{23, 15}, {23, 27}, 4.2f}, hand);
    c.fill(RoundedRect{{14, 24}, {19, 14}, 6}, hand);
    c.fill(platform::Capsule{{14.5f, 27}, {14.5f, 33}, 3.2f}, hand);
    c.fill(platform::Arc{{23, 13}, 7.5f, 2.2f, kPi + 0.6f, 2 * kPi - 0.6f}, with_alpha(hand, 0.8f));
}

// The blackout shade: the slab's face gone dark under a few faint stars.
constexpr Vec2 kShadeBox{246, 42};

void paint_blackout_shade(ShapeCanvas& c) {
    const RoundedRect face{{0, 0}, kShadeBox, {11, 11, 8, 8}};
    c.fill(face, Paint::linear({0, 0}, {0, kShadeBox.y}, hex(0x221c3d, 0.9f), hex(0x0f0c1f, 0.94f)));
    c.inner_shadow(face, {.offset = {0, 2}, .blur = 2.5f, .color = {1, 1, 1, 0.12f}});
    for (const Vec2 p : {Vec2{46, 12}, Vec2{196, 30}, Vec2{214, 11}, Vec2{62, 31}})
        c.fill(platform::Circle{p, 1.6f}, Color{1, 1, 1, 0.45f});
}

// The crescent moon at the blackout slab's left end, over its band if it has one.
constexpr Vec2 kMoonBox{30, 30};

void paint_moon(ShapeCanvas& c) {
    const platform::Arc crescent{{17, 15}, 9, 7, kPi * 0.45f, kPi * 1.55f};
    c.shadow(crescent, {.offset = {0, 1.5f}, .blur = 2, .color = kArrowShadow});
    c.fill(crescent, hex(0xfff0b8));
}

void add_renderer(platform::Object& o, platform::Sprite sprite, int order) {
    auto& r = o.add<platform::SpriteRenderer>(std::move(sprite));
    r.sorting_layer = kBlockLayer;
    r.order = order;
}

const platform::Sprite& chevron_of(const BlockArt& art, bool reverse, bool left) {
    return reverse ? (left ? art.reverse_chevron_left : art.reverse_chevron_right)
                   : (left ? art.chevron_left : art.chevron_right);
}

platform::Object& add_part(platform::Object& body, const char* name, platform::Vec3 at,
                           platform::Sprite sprite, int order, Color color = {1, 1, 1, 1}) {
    platform::Object& part = body.scene().create(name, &body);
    part.set_local_position(at);
    add_renderer(part, std::move(sprite), order);
    part.require<platform::SpriteRenderer>().color = color;
    return part;
}

void build_multi_hit_parts(platform::Object& body, const BlockLook& look, const BlockArt& art) {
    const platform::Vec3 face{0, kBlockFaceY, 0};
    switch (look.family) {
        case BlockFamily::tap: {
            platform::Object& badge = add_part(body, "Badge", {kTapBadgeX, kBlockFaceY, 0}, art.tap_badge, 3);
            platform::Object& count = body.scene().create("Count", &badge);
            count.set_local_position({0.2f, -0.005f, 0});
            auto& label = count.add<platform::WorldText>();
            label.size = kTapCountSize;
            label.font = platform::FontRole::title;
            label.color = kInk;
            label.sorting_layer = kBlockLayer;
            label.order = 4;
            add_part(body, "Arrow", {kTapArrowX, kBlockFaceY, 0},
                     chevron_of(art, look.reverse, look.points_left), 2, kArrowWaiting);
            break;
        }
        case BlockFamily::twice:
            add_part(body, "First", {-kTwiceChevronX, kBlockFaceY, 0},
                     chevron_of(art, false, look.first_left), 2);
            add_part(body, "Arrow", {kTwiceChevronX, kBlockFaceY, 0},
                     chevron_of(art, false, look.points_left), 2, kArrowWaiting);
            break;
        case BlockFamily::blackout:
            add_part(body, "Shade", face, art.blackout_shade, 1);
            add_part(body, "Arrow", face, chevron_of(art, look.reverse, look.points_left), 3, kArrowUnlit);
            add_part(body, "Moon", {kMoonX, kBlockFaceY, 0}, art.blackout_moon, 4);
            break;
        case BlockFamily::normal:
        case BlockFamily::reverse:
        case BlockFamily::rotating:
            break;
    }
    if (look.reverse)
        add_part(body, "Band", face, art.reverse_band, look.family == BlockFamily::blackout ? 2 : 1);
}

}  // namespace

BlockArt make_block_art() {
    BlockArt art;
    art.body = painted({.name = "block_body", .size = kBlockSize},
                       [](ShapeCanvas& c) { paint_body(c, SlabMaterial::glossy); });
    art.chevron_left = chevron_sprite(true, false);
    art.chevron_right = chevron_sprite(false, false);
    art.reverse_chevron_left = chevron_sprite(true, true);
    art.reverse_chevron_right = chevron_sprite(false, true);
    art.reverse_band =
        painted({.name = "block_reverse_band", .size = kBandBox * (1 / kWorldDesignUnits)}, paint_band);
    art.strip_left = strip_sprite(true, false);
    art.strip_right = strip_sprite(false, false);
    art.reverse_strip_left = strip_sprite(true, true);
    art.reverse_strip_right = strip_sprite(false, true);
    constexpr float u = 1 / kWorldDesignUnits;
    art.tap_badge = painted({.name = "block_tap_badge", .size = kBadgeBox * u}, paint_tap_badge);
    art.blackout_shade =
        painted({.name = "block_blackout_shade", .size = kShadeBox * u}, paint_blackout_shade);
    art.blackout_moon = painted({.name = "block_blackout_moon", .size = kMoonBox * u}, paint_moon);
    return art;
}

platform::Sprite slab_body(SlabMaterial material, const std::string& name) {
    return painted({.name = "block_body_" + name, .size = kBlockSize},
                   [material](ShapeCanvas& c) { paint_body(c, material); });
}

std::vector<platform::Color> block_palette() {
    return {
        hex(0xff7a66),  // coral
        hex(0xffb83d),  // amber
        hex(0x4fe0a6),  // mint
        hex(0x52b6ff),  // sky
        hex(0xa98bff),  // violet
        hex(0xff7aae),  // rose
    };
}

BlockLook block_look(IBlock::BlockType type) {
    const BlockKind* kind = block_kind(type);
    if (!kind) return {};
    const bool swipe_left = kind->final_strike == Charactor_anim::LeftHit;
    return {.points_left = swipe_left != kind->reverse,
            .reverse = kind->reverse,
            .scrolling = kind->family == BlockFamily::rotating,
            .family = kind->family,
            .first_left = kind->before == StrikesBefore::one_LeftHit};
}

void build_block_visual(platform::Object& root, IBlock::BlockType type, const BlockArt& art) {
    platform::Scene& scene = root.scene();
    const BlockLook look = block_look(type);
    platform::Object& body = scene.create("Body", &root);
    add_renderer(body, art.body, 0);
    if (!single_hit(look.family)) {
        build_multi_hit_parts(body, look, art);
        return;
    }

    const platform::Vec3 face{0, kBlockFaceY, 0};
    if (look.scrolling) {
        // The chevrons show between the slab's rounded ends, past which a chevron cut square would stick
        // out. A window of its own clips them: a mask on the body would clip the slab too.
        platform::Object& window = scene.create("ArrowWindow", &body);
        window.add<platform::RectMask>().size = kArrowWindow;
        platform::Object& arrows = scene.create("Arrows", &window);
        arrows.set_local_position(face);
        const platform::Sprite& strip =
            look.reverse ? (look.points_left ? art.reverse_strip_left : art.reverse_strip_right)
                         : (look.points_left ? art.strip_left : art.strip_right);
        add_renderer(arrows, strip, 2);
    }
    if (look.reverse) {
        platform::Object& band = scene.create("Band", &body);
        band.set_local_position(face);
        add_renderer(band, art.reverse_band, 1);
    }
    if (!look.scrolling) {
        platform::Object& arrow = scene.create("Arrow", &body);
        arrow.set_local_position(face);
        const platform::Sprite& chevron =
            look.reverse ? (look.points_left ? art.reverse_chevron_left : art.reverse_chevron_right)
                         : (look.points_left ? art.chevron_left : art.chevron_right);
        add_renderer(arrow, chevron, 2);
    }
}

}  // namespace scene
