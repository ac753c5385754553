#pragma once
// An axis-aligned box in world units, and the per-axis distances the physics layer decides by.

#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace platform {

struct Aabb {
    Vec2 min, max;

    static Aabb around(Vec2 center, Vec2 size) {
        const Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
        return {center - half, center + half};
    }
    Vec2 center() const { return (min + max) * 0.5f; }
    Aabb moved(Vec2 by) const { return {min + by, max + by}; }
};

// 0 is x, 1 is y.
inline float along(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Empty space between the boxes along one axis; negative while their extents overlap on it.
inline float gap(const Aabb& a, const Aabb& b, int axis) {
    return std::max(along(b.min, axis) - along(a.max, axis), along(a.min, axis) - along(b.max, axis));
}

}  // namespace platform
