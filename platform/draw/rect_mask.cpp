#include "platform/draw/rect_mask.h"

#include <cmath>

#include "platform/object.h"

namespace platform {

Rect RectMask::world_rect() const {
    const Object& o = object();
    Vec3 centre = o.transform_point({offset.x, offset.y, 0});
    Vec3 scale = o.world_scale();
    // A mirrored object still clips to a rectangle of positive size.
    float half_w = std::abs(size.x * scale.x) * 0.5f;
    float half_h = std::abs(size.y * scale.y) * 0.5f;
    return {{centre.x - half_w, centre.y - half_h}, {centre.x + half_w, centre.y + half_h}};
}

}  // namespace platform
