#pragma once
// A 2D affine map: an object's world transform as the drawing carries it down the hierarchy, so that a
// corner drawn costs one multiply-add per axis instead of a walk up to the root.

#include <cmath>

#include "platform/math.h"

namespace platform {

struct Affine {
    // x' = a x + b y + c, y' = d x + e y + f
    float a = 1, b = 0, c = 0;
    float d = 0, e = 1, f = 0;

    friend constexpr bool operator==(const Affine&, const Affine&) = default;

    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }

    // Scale, then rotate, then move: the order Object::transform_point uses.
    static Affine local(Vec3 position, float degrees, Vec3 scale) {
        // Most objects are not turned: the same numbers as cos(0) and sin(0), without working them out.
        const float cos = degrees == 0 ? 1.0f : std::cos(degrees * kDegToRad);
        const float sin = degrees == 0 ? 0.0f : std::sin(degrees * kDegToRad);
        return {cos * scale.x, -sin * scale.y, position.x, sin * scale.x, cos * scale.y, position.y};
    }

    // This map after `inner`: (outer * inner)(p) = outer(inner(p)).
    friend Affine operator*(const Affine& outer, const Affine& inner) {
        return {
            outer.a * inner.a + outer.b * inner.d,           outer.a * inner.b + outer.b * inner.e,
            outer.a * inner.c + outer.b * inner.f + outer.c, outer.d * inner.a + outer.e * inner.d,
            outer.d * inner.b + outer.e * inner.e,           outer.d * inner.c + outer.e * inner.f + outer.f};
    }
};

}  // namespace platform
