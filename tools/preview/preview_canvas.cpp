/*
 * Draws sprites into an image on the CPU. draw_tree collects an object tree's renderers, sorts
 * them and hands each to draw, which fetches the sprite's painted picture from picture_of, finds
 * the pixels it may touch and maps each of those back into the picture for sample to read. blit
 * and fill_rect work in pixels and ignore the view centre and density. Everything ends in blend,
 * which expects colours already multiplied by their alpha.
 */
#include "tools/preview/preview_canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/draw/sprite_renderer.h"

namespace preview {
namespace {

using platform::Color;
using platform::Image;
using platform::Vec2;

// Colour already multiplied by alpha: 0 to 255 for pixels, but 0 to 1 where draw uses it as a tint
// factor.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// Bilinear, with transparent pixels around the picture.
Premul sample(const Image& img, float u, float v) {
    // Pixel centres lie at halves: u = 0.5 gives x = 0 and reads column 0 alone, while u = 0 gives
    // x = -0.5 and mixes it half and half with the transparent border. floor, unlike a plain cast,
    // takes -0.5 to -1 and keeps fx within 0 to 1.
    const float x = u - 0.5f, y = v - 0.5f;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    Premul out;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int px = x0 + i, py = y0 + j;
            if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
            const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const std::uint8_t* p = img.pixel(px, py);
            out.r += w * p[0];
            out.g += w * p[1];
            out.b += w * p[2];
            out.a += w * p[3];
        }
    return out;
}

// Source over destination. With source red and alpha both 128 over a red of 200, keep is about
// 0.498 and the result is 128 + 99.6, stored as 228; the added 0.5 rounds, since the cast
// truncates.
void blend(std::uint8_t* dst, Premul s) {
    const float keep = 1 - s.a / 255.0f;
    auto mix = [keep](float src, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::clamp(src + d * keep + 0.5f, 0.0f, 255.0f));
    };
    dst[0] = mix(s.r, dst[0]);
    dst[1] = mix(s.g, dst[1]);
    dst[2] = mix(s.b, dst[2]);
    dst[3] = mix(s.a, dst[3]);
}

}  // namespace

PreviewCanvas::PreviewCanvas(int width, int height, float pixels_per_unit, Color backdrop)
    : image_(width, height), ppu_(pixels_per_unit) {
    // Blended like any other fill: an opaque backdrop makes keep 0 and replaces what the image
    // held.
    fill_rect(0, 0, width, height, backdrop);
}

// World y points up and pixel y down, hence the minus. On a 1080 x 1920 canvas at 1920/11 pixels
// per unit, centred on the origin, (0, 1.75) lands near (540, 654.5).
Vec2 PreviewCanvas::to_pixels(Vec2 world) const {
    return {static_cast<float>(image_.width) * 0.5f + (world.x - centre_.x) * ppu_,
            static_cast<float>(image_.height) * 0.5f - (world.y - centre_.y) * ppu_};
}

// The cache key is the art's address, so the art must outlive its use with this canvas. Pictures
// are painted at this canvas's density, and art without a paint function is kept as an empty
// image, which draw skips.
const Image& PreviewCanvas::picture_of(const platform::SpriteArt& art) {
    auto it = painted_.find(&art);
    if (it == painted_.end()) it = painted_.emplace(&art, art.paint ? art.paint(ppu_) : Image()).first;
    return it->second;
}

void PreviewCanvas::fill_rect(int x, int y, int w, int h, Color color) {
    const Premul s{color.r * color.a * 255, color.g * color.a * 255, color.b * color.a * 255, color.a * 255};
    for (int py = std::max(y, 0); py < std::min(y + h, image_.height); ++py)
        for (int px = std::max(x, 0); px < std::min(x + w, image_.width); ++px)
            blend(image_.pixel(px, py), s);
}

void PreviewCanvas::blit(const Image& picture, int x, int y) {
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            const int dx = x + px, dy = y + py;
            if (dx < 0 || dy < 0 || dx >= image_.width || dy >= image_.height) continue;
            const std::uint8_t* p = picture.pixel(px, py);
            blend(image_.pixel(dx, dy), {static_cast<float>(p[0]), static_cast<float>(p[1]),
                                         static_cast<float>(p[2]), static_cast<float>(p[3])});
        }
}

void PreviewCanvas::draw(const platform::SpriteArt& art, Vec2 world, float rotation, Vec2 scale, Color tint,
                         const platform::Rect* clip) {
    const Image& img = picture_of(art);
    // A zero scale has no inverse, and the pixel loop divides by it. Negative scales are fine and
    // mirror the sprite.
    if (img.empty() || scale.x == 0 || scale.y == 0) return;
    const float angle = rotation * platform::kDegToRad;
    const float c = std::cos(angle), s = std::sin(angle);
    // Sprite-local world units (relative to the pivot, y up) to world.
    auto to_world = [&](Vec2 local) {
        const Vec2 l{local.x * scale.x, local.y * scale.y};
        return Vec2{world.x + l.x * c - l.y * s, world.y + l.x * s + l.y * c};
    };
    const Vec2 lo{-art.pivot.x * art.size.x, -art.pivot.y * art.size.y};
    const Vec2 hi{lo.x + art.size.x, lo.y + art.size.y};
    // Rotation or mirroring can make any corner the outermost, so the pixel bounds come from all
    // four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        const Vec2 p = to_pixels(to_world(corner));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (clip) {
        // Since y flips, the clip's top-left in pixels is (min.x, max.y). If it misses the sprite,
        // the bounds cross and the loops do not run.
        const Vec2 a = to_pixels({clip->min.x, clip->max.y}), b = to_pixels({clip->max.x, clip->min.y});
        x0 = std::max(x0, a.x), y0 = std::max(y0, a.y), x1 = std::min(x1, b.x), y1 = std::min(y1, b.y);
    }
    const int px0 = std::max(0, static_cast<int>(std::floor(x0))),
              py0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int px1 = std::min(image_.width, static_cast<int>(std::ceil(x1)));
    const int py1 = std::min(image_.height, static_cast<int>(std::ceil(y1)));
    const Premul t{tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a};
    for (int py = py0; py < py1; ++py)
        for (int px = px0; px < px1; ++px) {
            // The pixel's centre taken back to world units, the inverse of to_pixels.
            const Vec2 w{
                centre_.x + (static_cast<float>(px) + 0.5f - static_cast<float>(image_.width) * 0.5f) / ppu_,
                centre_.y -
                    (static_cast<float>(py) + 0.5f - static_cast<float>(image_.height) * 0.5f) / ppu_};
            const Vec2 d{w.x - world.x, w.y - world.y};
            // Undoes to_world in reverse order, rotation first and then scale. At 90 degrees and
            // scale 1, an offset of (0, 1) comes back as local (1, 0).
            const Vec2 local{(d.x * c + d.y * s) / scale.x, (-d.x * s + d.y * c) / scale.y};
            const float u = (local.x - lo.x) / art.size.x * static_cast<float>(img.width);
            const float v = (hi.y - local.y) / art.size.y * static_cast<float>(img.height);
            // Beyond half a pixel outside the picture sample finds nothing, so this skips only
            // empty corners of the bounds and keeps the soft edge.
            if (u < -1 || v < -1 || u > static_cast<float>(img.width) + 1 ||
                v > static_cast<float>(img.height) + 1)
                continue;
            const Premul p = sample(img, u, v);
            if (p.a <= 0) continue;
            // Both factors carry their alpha, so the product stays premultiplied: a white tint at
            // alpha 0.5 halves all four channels.
            blend(image_.pixel(px, py), {p.r * t.r, p.g * t.g, p.b * t.b, p.a * t.a});
        }
}

void PreviewCanvas::draw_tree(const platform::Object& root) {
    struct Item {
        const platform::SpriteRenderer* renderer;
        const platform::Object* object;
        const platform::RectMask* mask;
        std::size_t index;
    };
    std::vector<Item> items;
    auto walk = [&](auto& self, const platform::Object& o, const platform::RectMask* mask) -> void {
        // An inactive object hides its whole subtree.
        if (!o.active_self()) return;
        // The nearest mask replaces an outer one; the two are not intersected.
        if (const auto* m = o.get<platform::RectMask>()) mask = m;
        if (const auto* r = o.get<platform::SpriteRenderer>(); r && r->sprite)
            items.push_back({r, &o, mask, items.size()});
        for (std::size_t i = 0; i < o.child_count(); ++i) self(self, *o.child(i), mask);
    };
    walk(walk, root, nullptr);
    // Stable, so equal layer and order keep the walk's order: parents before children, earlier
    // siblings under later ones.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.renderer->sorting_layer, a.renderer->order) <
               std::tie(b.renderer->sorting_layer, b.renderer->order);
    });
    for (const Item& item : items) {
        const platform::Vec3 p = item.object->position();
        const platform::Vec3 s = item.object->world_scale();
        const platform::Rect rect = item.mask ? item.mask->world_rect() : platform::Rect{};
        // flip_x negates the x scale, which mirrors the sprite about its pivot.
        draw(*item.renderer->sprite, {p.x, p.y}, item.object->rotation(),
             {item.renderer->flip_x ? -s.x : s.x, s.y}, item.renderer->color, item.mask ? &rect : nullptr);
    }
}

}  // namespace preview
