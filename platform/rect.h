#pragma once
// An axis-aligned rectangle, y up, in whatever space its user names: screen pixels, the canvas's
// reference pixels, world units.

#include <algorithm>

#include "platform/math.h"

namespace platform {

struct Rect {
    Vec2 min;
    Vec2 max;

    Vec2 size() const { return max - min; }
    Vec2 centre() const { return (min + max) * 0.5f; }
    // Edges included, so that a touch on the border of a button still hits it.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Where both lie; when they do not meet, max ends below or left of min.
inline Rect intersection(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

}  // namespace platform
