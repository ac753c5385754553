#pragma once
// Clips the drawing of its object and every descendant to a rectangle, e.g. arrows that scroll
// inside a block. Axis-aligned: the object's rotation does not turn the rectangle.

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

struct WorldRect {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend constexpr bool operator==(const WorldRect&, const WorldRect&) = default;
};

class RectMask final : public Component {
public:
    Vec2 size{1, 1};  // local units, scaled with the object
    Vec2 offset{};    // of the centre, local units

    // The clip rectangle in world units.
    WorldRect world_rect() const;
};

}  // namespace platform
