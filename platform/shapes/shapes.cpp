/*
 * Rasterises shapes into a premultiplied picture, one row at a time. A drawing call builds a
 * ShapeField, limits it to a pixel rectangle with area(), fetches a row of distances, turns them
 * into coverage and hands that to blend_row(). Distances and bands are in design units until they
 * are multiplied by scale_, while the coverage functions work in pixels. The row buffers are
 * members reused by successive calls, and the top clip's mask already includes the clips beneath
 * it, so blending reads just that one.
 */
#include "platform/shapes/shapes.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log.h"

namespace platform {
namespace {

constexpr int kMaxSide = 8192;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Coverage of a pixel whose centre lies d pixels outside an edge (not-a-number covers nothing).
float edge(float d) {
    // A ramp one pixel wide centred on the outline: d of -0.5 gives 1, 0 gives 0.5, 0.25 gives
    // 0.25 and 0.5 gives 0.
    const float c = 0.5f - d;
    return c > 0 ? (c < 1 ? c : 1) : 0;
}

// Coverage across an edge blurred by a gaussian: half the complementary error function. Blurring the
// distance instead of the pixels costs one evaluation per pixel whatever the radius; the result is
// exact for straight edges and gently rounder at corners, which suits shadows.
class Falloff final {
  public:
    // sigma is in pixels. Below half a pixel the plain edge ramp is used, which also avoids
    // dividing by zero when there is no blur.
    explicit Falloff(float sigma)
        : sharp_(sigma < 0.5f),
          k_(sharp_ ? 0 : 1 / (sigma * std::sqrt(2.0f))),
          reach_(sharp_ ? 0.5f : 3.2f * sigma) {}

    // Pixels from the edge beyond which coverage is 0 or 1 to within 8-bit precision.
    float reach() const { return reach_; }

    float operator()(float d) const {
        if (sharp_) return edge(d);
        const float x = d * k_;
        // Without this, the last line would pass not-a-number on; returning 0 agrees with edge().
        if (std::isnan(x)) return 0;
        // Abramowitz and Stegun 7.1.27, error below 5e-4: far under one step of 8-bit output.
        const float ax = std::abs(x);
        const float p = 1 + ax * (0.278393f + ax * (0.230389f + ax * (0.000972f + ax * 0.078108f)));
        const float p2 = p * p;
        const float tail = 0.5f / (p2 * p2);
        // The approximation holds for x >= 0; the other side follows by symmetry. At d 0, p is 1
        // and both forms give 0.5.
        return x >= 0 ? tail : 1 - tail;
    }

  private:
    // Must stay declared before k_ and reach_, whose initialisers read it.
    bool sharp_;
    float k_;
    float reach_;
};

// A 4 x 4 ordered dither for gradients, which would otherwise band across wide soft fades.
constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// Truncates, so callers add their rounding first. Clamping comes before the cast because
// converting an out-of-range float is undefined; not-a-number becomes 0.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(v > 0 ? (v < 255 ? v : 255) : 0);
}

bool valid(const Shadow& s) {
    return finite(s.offset) && std::isfinite(s.blur) && s.blur >= 0 && std::isfinite(s.spread);
}

}  // namespace

ShapeCanvas::ShapeCanvas(Vec2 size, float scale) {
    // Written as a negated comparison so that not-a-number is caught too.
    if (!(scale > 0) || !std::isfinite(scale)) {
        log::error("ShapeCanvas: scale must be a positive number of pixels per unit, got " +
                   std::to_string(scale) + "; using 1");
        scale = 1;
    }
    scale_ = scale;
    // Rounds up so that a partly used pixel is kept: 10.1 units at scale 2 make 21 pixels. The
    // limit is tested before the cast to int, and zero, negative or not-a-number sizes give 0.
    auto side = [&](float units) {
        const float px = std::ceil(units * scale);
        if (!(px > 0)) return 0;
        if (px > kMaxSide) {
            log::error("ShapeCanvas: " + std::to_string(px) + " pixels is too large a side; using " +
                       std::to_string(kMaxSide));
            return kMaxSide;
        }
        return static_cast<int>(px);
    };
    image_ = Image(side(size.x), side(size.y));
    const auto row = static_cast<std::size_t>(image_.width);
    // One row of the full width is enough, since area() keeps rectangles within the picture.
    distance_.resize(row);
    second_distance_.resize(row);
    cover_.resize(row);
}

Image ShapeCanvas::take_image() {
    // The masks were sized for the picture being handed over.
    clips_.clear();
    Image out = std::move(image_);
    // A moved-from Image may keep its old width and height, which area() reads as the drawing
    // limits.
    image_ = Image();
    return out;
}

// Starts from the top clip's rectangle, as pixels outside it are masked to zero anyway. The extra
// pixel of padding leaves room for the anti-aliased fringe. At scale 2 with no margin, a shape
// from x 4 to 10 gives 7 to 21.
ShapeCanvas::PixelRect ShapeCanvas::area(const ShapeField& field, Vec2 offset, float margin) const {
    if (field.empty()) return {};
    const PixelRect limit =
        clips_.empty() ? PixelRect{0, 0, image_.width, image_.height} : clips_.back().rect;
    const float pad = margin + 1 / scale_;
    auto to_pixel = [this](float units, bool up, int lo, int hi) {
        // Clamps while still a float so that the cast cannot overflow. A shape wholly to one side
        // has both ends clamped to the same value, which makes the rectangle empty.
        const float p = up ? std::ceil(units * scale_) : std::floor(units * scale_);
        if (!(p > static_cast<float>(lo))) return lo;
        if (p > static_cast<float>(hi)) return hi;
        return static_cast<int>(p);
    };
    const Vec2 lo = field.min() + offset;
    const Vec2 hi = field.max() + offset;
    return {to_pixel(lo.x - pad, false, limit.x0, limit.x1), to_pixel(lo.y - pad, false, limit.y0, limit.y1),
            to_pixel(hi.x + pad, true, limit.x0, limit.x1), to_pixel(hi.y + pad, true, limit.y0, limit.y1)};
}

Vec2 ShapeCanvas::pixel_center(int x, int y) const {
    return {(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
}

const float* ShapeCanvas::row_distances(const ShapeField& field, const PixelRect& rect, int y, Vec2 offset,
                                        float band, std::vector<float>& out) const {
    // Moving the sample points back by offset has the same effect as moving the shape forward, so
    // one field serves both the shape and its shadow.
    field.distances(pixel_center(rect.x0, y) - offset, 1 / scale_, rect.x1 - rect.x0, band, out.data());
    return out.data();
}

// band must take in all distances at which cover is still changing. Beyond it, distances can be
// estimates with just the right side, which is harmless where cover is flat.
template <class Cover>
void ShapeCanvas::paint_rows(const ShapeField& field, const PixelRect& rect, Vec2 offset, float band,
                             const PaintSampler& paint, Cover cover) {
    if (rect.empty()) return;
    const int n = rect.x1 - rect.x0;
    for (int y = rect.y0; y < rect.y1; ++y) {
        const float* d = row_distances(field, rect, y, offset, band, distance_);
        for (int i = 0; i < n; ++i) cover_[i] = cover(d[i] * scale_);
        blend_row(y, rect.x0, rect.x1, cover_.data(), paint);
    }
}

void ShapeCanvas::blend_row(int y, int x0, int x1, float* cover, const PaintSampler& paint) {
    const int n = x1 - x0;
    if (!clips_.empty()) {
        // Masks span the whole picture, so they are indexed by picture position and not by the
        // clip's rectangle. The product is written back into cover.
        const float* mask = &clips_.back().mask[static_cast<std::size_t>(y) * image_.width + x0];
        for (int i = 0; i < n; ++i) cover[i] *= mask[i];
    }
    const bool gradient = paint.is_gradient();
    const Premul solid = paint.solid();
    const bool opaque = !gradient && solid.a >= 1;
    const std::uint8_t solid_bytes[4] = {to_byte(solid.r * 255 + 0.5f), to_byte(solid.g * 255 + 0.5f),
                                         to_byte(solid.b * 255 + 0.5f), 255};
    const float* bayer = kBayer + (y & 3) * 4;
    const float py = (static_cast<float>(y) + 0.5f) / scale_;
    std::uint8_t* px = image_.pixel(x0, y);
    for (int i = 0; i < n; ++i, px += 4) {
        const float c = cover[i];
        if (!(c > 0)) continue;
        // Full coverage by an opaque colour replaces the pixel, so the blend can be skipped.
        if (opaque && c >= 1) {
            std::memcpy(px, solid_bytes, 4);
            continue;
        }
        const int x = x0 + i;
        const Premul s = gradient ? paint.at({(static_cast<float>(x) + 0.5f) / scale_, py}) : solid;
        const float keep = 1 - s.a * c;
        // Gradients round by a threshold that depends on the pixel's place in the picture, from
        // 1/32 to 31/32 and averaging one half. A value of 100.4 becomes 101 in 6 of 16 pixels and
        // 100 in the rest, which hides the steps.
        const float round = gradient ? (bayer[x & 3] + 0.5f) / 16 : 0.5f;
        // Source channels run from 0 to 1 and stored ones from 0 to 255, so just the source is
        // scaled. Opaque white at half coverage over an empty pixel gives 127.5 + 0.5 = 128 in all
        // four channels.
        const float k = c * 255;
        const std::uint8_t a = to_byte(s.a * k + px[3] * keep + round);
        // Interpolated colours may exceed their alpha by a rounding step; premultiplied data must not.
        px[0] = std::min(to_byte(s.r * k + px[0] * keep + round), a);
        px[1] = std::min(to_byte(s.g * k + px[1] * keep + round), a);
        px[2] = std::min(to_byte(s.b * k + px[2] * keep + round), a);
        px[3] = a;
    }
}

void ShapeCanvas::fill(const Shape& shape, const Paint& paint) {
    const ShapeField field(shape);
    // The band is half a pixel because edge() is flat beyond that.
    paint_rows(field, area(field, {}, 0), {}, 0.5f / scale_, PaintSampler(paint), edge);
}

void ShapeCanvas::stroke(const Shape& shape, float width, const Paint& paint) {
    if (!(width > 0) || !std::isfinite(width)) return;
    const ShapeField field(shape);
    const float half = width * 0.5f;
    const float half_px = half * scale_;
    // The absolute value folds both sides of the outline together. Width 4 at scale 2 makes
    // half_px 4, so coverage is 0.5 at 4 pixels from the outline and 0 at 5. The band has to reach
    // the stroke's outer fringe, not merely the outline's.
    paint_rows(field, area(field, {}, half), {}, half + 0.5f / scale_, PaintSampler(paint),
               [half_px](float d) { return edge(std::abs(d) - half_px); });
}

void ShapeCanvas::shadow(const Shape& shape, const Shadow& shadow) {
    if (!valid(shadow)) return;
    const ShapeField field(shape);
    // Half the blur is the standard deviation. Blur 6 at scale 3 gives 9 pixels, and a reach of
    // 28.8 pixels or 9.6 units.
    const Falloff falloff(shadow.blur * 0.5f * scale_);
    const float reach = falloff.reach() / scale_;
    const float spread_px = shadow.spread * scale_;
    // Just a positive spread enlarges the area, but the band takes its absolute value because the
    // fade is centred on distance spread, on either side of the outline.
    paint_rows(field, area(field, shadow.offset, std::max(shadow.spread, 0.0f) + reach), shadow.offset,
               std::abs(shadow.spread) + reach, PaintSampler(shadow.color),
               [&falloff, spread_px](float d) { return falloff(d - spread_px); });
}

void ShapeCanvas::inner_shadow(const Shape& shape, const Shadow& shadow) {
    if (!valid(shadow)) return;
    const ShapeField field(shape);
    const PixelRect rect = area(field, {}, 0);
    if (rect.empty()) return;
    const Falloff falloff(shadow.blur * 0.5f * scale_);
    const float band = std::abs(shadow.spread) + falloff.reach() / scale_;
    const float spread_px = shadow.spread * scale_;
    const PaintSampler paint(shadow.color);
    const int n = rect.x1 - rect.x0;
    for (int y = rect.y0; y < rect.y1; ++y) {
        const float* inside = row_distances(field, rect, y, {}, 0.5f / scale_, distance_);
        // Needs its own buffer because both rows are read together below.
        const float* lit = row_distances(field, rect, y, shadow.offset, band, second_distance_);
        for (int i = 0; i < n; ++i)
            cover_[i] = edge(inside[i] * scale_) * (1 - falloff(lit[i] * scale_ + spread_px));
        blend_row(y, rect.x0, rect.x1, cover_.data(), paint);
    }
}

// An empty shape still pushes a clip, with a mask of zeros, so nothing is drawn until its pop and
// the pairs stay matched.
void ShapeCanvas::push_clip(const Shape& shape) {
    const ShapeField field(shape);
    Clip clip;
    clip.mask.assign(static_cast<std::size_t>(image_.width) * image_.height, 0.0f);
    // Computed before the push, so the rectangle is limited by the enclosing clip.
    clip.rect = area(field, {}, 0);
    if (clip.rect.empty()) clip.rect = {};
    const float* outer = clips_.empty() ? nullptr : clips_.back().mask.data();
    const int n = clip.rect.x1 - clip.rect.x0;
    for (int y = clip.rect.y0; y < clip.rect.y1; ++y) {
        const float* d = row_distances(field, clip.rect, y, {}, 0.5f / scale_, distance_);
        const std::size_t at = static_cast<std::size_t>(y) * image_.width + clip.rect.x0;
        // Multiplying by the outer mask folds earlier clips in: two half-covered edges leave 0.25.
        for (int i = 0; i < n; ++i) clip.mask[at + i] = edge(d[i] * scale_) * (outer ? outer[at + i] : 1.0f);
    }
    clips_.push_back(std::move(clip));
}

void ShapeCanvas::pop_clip() {
    assert(!clips_.empty() && "pop_clip without push_clip: pair each push_clip with one pop_clip");
    // When assertions are compiled out, an unmatched pop does nothing.
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace platform
