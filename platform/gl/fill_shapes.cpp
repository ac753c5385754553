#include "platform/gl/fill_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::gl {
namespace {

float clamp01(float amount) {
    return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// The corners of the unit square, as angles clockwise from straight up.
constexpr std::array<float, 4> kCornerAngles{kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4};

}  // namespace

FillQuad horizontal_fill(const FillTarget& target, float amount) {
    const float t = clamp01(amount);
    const Rect& r = target.rect;
    const float right = r.min.x + (r.max.x - r.min.x) * t;
    return {{Vec2{r.min.x, r.min.y}, Vec2{right, r.min.y}, Vec2{right, r.max.y}, Vec2{r.min.x, r.max.y}},
            {target.uv.u0, target.uv.v0, target.uv.u0 + (target.uv.u1 - target.uv.u0) * t, target.uv.v1}};
}

void radial_fill(const FillTarget& target, float amount, std::vector<Vertex>& out) {
    const float end = clamp01(amount) * 2 * kPi;
    if (end <= 0) return;
    const Rect& r = target.rect;
    const UvRect& uv = target.uv;
    // n is a point of the square [-1, 1]^2 with y up; the picture's top row is v0.
    const auto vertex = [&](Vec2 n) {
        const float fx = (n.x + 1) / 2, fy = (n.y + 1) / 2;
        return Vertex{{r.min.x + (r.max.x - r.min.x) * fx, r.min.y + (r.max.y - r.min.y) * fy},
                      {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy},
                      target.tint};
    };
    // Where the ray at this angle leaves the square.
    const auto edge = [](float angle) {
        const float x = std::sin(angle), y = std::cos(angle);
        const float reach = std::max(std::abs(x), std::abs(y));
        return Vec2{x / reach, y / reach};
    };
    const Vertex centre = vertex({0, 0});
    Vertex previous = vertex({0, 1});
    const auto add = [&](Vec2 n) {
        const Vertex next = vertex(n);
        out.push_back(centre);
        out.push_back(previous);
        out.push_back(next);
        previous = next;
    };
    for (float corner : kCornerAngles)
        if (corner < end) add(edge(corner));
    add(edge(end));
}

}  // namespace platform::gl
