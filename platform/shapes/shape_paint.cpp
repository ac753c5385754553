/*
 * Builds paints and prepares them for sampling. Gradient stops are tidied once, when the Paint is
 * made, and PaintSampler relies on that order to fill a table of premultiplied colours in a single
 * pass. Sampling then only turns a point into a position along the gradient and looks it up.
 * Gradients with unusable geometry become solids.
 */
#include "platform/shapes/shape_paint.h"

namespace platform {
namespace {

constexpr std::size_t kTableSize = 1024;

// Written so that not-a-number fails the first comparison and gives 0.
float unit(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

// Offsets clamped to 0..1 and sorted; never fewer than two stops, so sampling needs no checks.
std::vector<GradientStop> tidy(std::vector<GradientStop> stops) {
    // Clamping comes first because it also removes not-a-number, which would break the sort's
    // ordering.
    for (auto& s : stops) s.offset = unit(s.offset);
    // A stable sort keeps stops with equal offsets in the given order, so two stops at 0.5 make a
    // hard edge from the first colour to the second.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
    // No stops at all become fully transparent; a single stop is repeated at 1, giving one even
    // colour.
    if (stops.empty()) stops.push_back({0, {0, 0, 0, 0}});
    if (stops.size() == 1) stops.push_back({1, stops.front().color});
    return stops;
}

Premul mix(Premul a, Premul b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace

// For example, red 2 with alpha 0.5 is clamped to 1 and stored as 0.5.
Premul premultiply(Color c) {
    const float a = unit(c.a);
    return {unit(c.r) * a, unit(c.g) * a, unit(c.b) * a, a};
}

Paint::Paint(Kind kind, Vec2 from, Vec2 to, float radius, std::vector<GradientStop> stops)
    : kind_(kind), color_(), from_(from), to_(to), radius_(radius), stops_(tidy(std::move(stops))) {
    // Set in the body because color_ is initialised before stops_. It is the colour a sampler
    // falls back to when the geometry is unusable.
    color_ = stops_.back().color;
}

Paint Paint::linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    return Paint(Kind::linear, from, to, 0, std::move(stops));
}

Paint Paint::linear(Vec2 from, Vec2 to, Color first, Color last) {
    return linear(from, to, {{0, first}, {1, last}});
}

Paint Paint::radial(Vec2 center, float radius, std::vector<GradientStop> stops) {
    return Paint(Kind::radial, center, center, radius, std::move(stops));
}

Paint Paint::radial(Vec2 center, float radius, Color inner, Color outer) {
    return radial(center, radius, {{0, inner}, {1, outer}});
}

PaintSampler::PaintSampler(const Paint& paint) : kind_(paint.kind()), solid_(premultiply(paint.color())) {
    from_ = paint.from();
    if (kind_ == Paint::Kind::linear) {
        // Dividing by the squared length makes the dot product run from 0 to 1: from (0, 0) to
        // (10, 0) the axis is (0.1, 0), so x 5 gives 0.5.
        const Vec2 d = paint.to() - paint.from();
        const float len2 = d.x * d.x + d.y * d.y;
        // A gradient of no length (or not finite) shows its last colour, as a solid.
        if (!(len2 > 0) || !std::isfinite(len2) || !std::isfinite(from_.x) || !std::isfinite(from_.y))
            kind_ = Paint::Kind::solid;
        else
            axis_ = d * (1 / len2);
    } else if (kind_ == Paint::Kind::radial) {
        const float r = paint.radius();
        // The negated test also catches a radius that is not a number.
        if (!(r > 0) || !std::isfinite(r) || !std::isfinite(from_.x) || !std::isfinite(from_.y))
            kind_ = Paint::Kind::solid;
        else
            inv_radius_ = 1 / r;
    }
    if (kind_ == Paint::Kind::solid) {
        table_.assign(1, solid_);
        return;
    }
    const auto& stops = paint.stops();
    table_.resize(kTableSize);
    // Only moves forward, since both t and the stop offsets rise. After the inner loop it names
    // the first stop at or beyond t.
    std::size_t next = 0;
    for (std::size_t i = 0; i < kTableSize; ++i) {
        const float t = static_cast<float>(i) / (kTableSize - 1);
        while (next < stops.size() && stops[next].offset < t) ++next;
        if (next == 0) {
            table_[i] = premultiply(stops.front().color);
        } else if (next == stops.size()) {
            table_[i] = premultiply(stops.back().color);
        } else {
            const GradientStop& a = stops[next - 1];
            const GradientStop& b = stops[next];
            // With stops at 0, 0.5 and 1, a t of 0.75 falls between the last two: 0.25 / 0.5 gives
            // an even mix.
            const float span = b.offset - a.offset;
            const float f = span > 0 ? (t - a.offset) / span : 1.0f;
            table_[i] = mix(premultiply(a.color), premultiply(b.color), f);
        }
    }
}

}  // namespace platform
