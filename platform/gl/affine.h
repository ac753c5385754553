#pragma once
// A 2D affine map, for carrying an object's world transform down the hierarchy once per frame
// instead of walking up to the root for every corner drawn.

#include <cmath>

#include "platform/math.h"
#include "platform/object.h"

namespace platform::gl {

struct Affine {
    // x' = a x + b y + c, y' = d x + e y + f
    float a = 1, b = 0, c = 0;
    float d = 0, e = 1, f = 0;

    friend constexpr bool operator==(const Affine&, const Affine&) = default;

    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }

    // Scale, then rotate, then move: the order Object::transform_point uses.
    static Affine local_of(const Object& object) {
        const Vec3 p = object.local_position();
        const Vec3 s = object.local_scale();
        // Most objects are not turned: the same numbers as cos(0) and sin(0), without working them out.
        const float degrees = object.local_rotation();
        const float cos = degrees == 0 ? 1.0f : std::cos(degrees * kDegToRad);
        const float sin = degrees == 0 ? 0.0f : std::sin(degrees * kDegToRad);
        return {cos * s.x, -sin * s.y, p.x, sin * s.x, cos * s.y, p.y};
    }

    // This map after `inner`: (outer * inner)(p) = outer(inner(p)).
    friend Affine operator*(const Affine& outer, const Affine& inner) {
        return {
            outer.a * inner.a + outer.b * inner.d,           outer.a * inner.b + outer.b * inner.e,
            outer.a * inner.c + outer.b * inner.f + outer.c, outer.d * inner.a + outer.e * inner.d,
            outer.d * inner.b + outer.e * inner.e,           outer.d * inner.c + outer.e * inner.f + outer.f};
    }
};

}  // namespace platform::gl
