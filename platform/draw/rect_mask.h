#pragma once
// Clips the drawing of its object and every descendant to a rectangle, e.g. arrows that scroll
// inside a block. Axis-aligned: the object's rotation does not turn the rectangle.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/rect.h"

namespace platform {

class RectMask final : public Component {
  public:
    Vec2 size{1, 1};  // local units, scaled with the object
    Vec2 offset{};    // of the centre, local units

    // The clip rectangle in world units.
    Rect world_rect() const;
};

}  // namespace platform
