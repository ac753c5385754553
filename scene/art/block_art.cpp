#include "scene/art/block_art.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "game/blocks/final_strike.h"
#include "platform/draw/rect_mask.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "scene/art/painter.h"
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

constexpr Color kInk = hex(0x2b2340);
constexpr Color kWarning = hex(0xffc53d);
constexpr Color kArrowShadow{0.12f, 0.04f, 0.18f, 0.38f};

// Design units: a hundredth of a world unit.
constexpr Vec2 kSlab{250, 50};
constexpr float kFaceHeight = 43;  // the rest is the slab's darker front edge
constexpr float kCorner = 12;

void paint_body(ShapeCanvas& c) {
    const RoundedRect slab{{0, 0}, kSlab, kCorner};
    const RoundedRect face{{0, 0}, {kSlab.x, kFaceHeight}, {kCorner, kCorner, 9, 9}};
    c.fill(slab, grey(0.64f));
    // The front edge darkens towards the bottom, where the next slab meets it.
    c.fill(RoundedRect{{0, kFaceHeight}, {kSlab.x, kSlab.y - kFaceHeight}, {0, 0, kCorner, kCorner}},
           Paint::linear({0, kFaceHeight}, {0, kSlab.y}, grey(0.64f), grey(0.5f)));
    c.fill(face,
           Paint::linear({0, 0}, {0, kFaceHeight},
                         {{0, grey(0.93f)}, {0.45f, grey(0.9f)}, {0.85f, grey(0.82f)}, {1, grey(0.76f)}}));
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

void add_renderer(platform::Object& o, platform::Sprite sprite, int order) {
    auto& r = o.add<platform::SpriteRenderer>(std::move(sprite));
    r.sorting_layer = kBlockLayer;
    r.order = order;
}

bool is_reverse(IBlock::BlockType type) {
    using T = IBlock::BlockType;
    switch (type) {
        case T::Reverse_Left:
        case T::Reverse_Right:
        case T::Tap_reverseLeft:
        case T::Tap_reverseRight:
        case T::Rotate_ReverseLeft:
        case T::Rotate_ReverseRight:
        case T::Blackout_ReverseLeft:
        case T::Blackout_ReverseRight:
            return true;
        default:
            return false;
    }
}

bool is_rotating(IBlock::BlockType type) {
    const auto v = static_cast<int>(type);
    return v >= 8 && v <= 11;
}

}  // namespace

BlockArt make_block_art() {
    BlockArt art;
    art.body = painted({.name = "block_body", .size = kBlockSize}, paint_body);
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
    return art;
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
    const std::optional<CharactorControl::Charactor_anim> strike = final_strike(type);
    const bool swipe_left = strike == CharactorControl::Charactor_anim::LeftHit;
    const bool reverse = is_reverse(type);
    return {.points_left = swipe_left != reverse, .reverse = reverse, .scrolling = is_rotating(type)};
}

void build_block_visual(platform::Object& root, IBlock::BlockType type, const BlockArt& art) {
    platform::Scene& scene = root.scene();
    const BlockLook look = block_look(type);
    platform::Object& body = scene.create("Body", &root);
    add_renderer(body, art.body, 0);

    const platform::Vec3 face{0, kBlockFaceY, 0};
    if (look.scrolling) {
        body.add<platform::RectMask>().size = kBlockSize;
        platform::Object& arrows = scene.create("Arrows", &body);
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
