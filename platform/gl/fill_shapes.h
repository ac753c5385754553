#pragma once
// The triangles of partly filled UI pictures (bars, countdown rings), with texture coordinates that
// follow the position, so the visible part shows that part of the picture undistorted.

#include <vector>

#include "platform/gl/renderer.h"

namespace platform::gl {

// A y-up rectangle of the current view and the uv rect of its picture.
struct FillTarget {
    Rect rect;
    UvRect uv;
    Color tint;  // premultiplied
};

struct FillQuad {
    Corners corners;
    UvRect uv;
};

// The left `amount` (clamped to 0..1) of the width.
FillQuad horizontal_fill(const FillTarget& target, float amount);

// A sector from the top centre, clockwise, over `amount` (clamped to 0..1) of a full turn, swept
// about the rectangle's centre out to its edges, as a fan of whole triangles appended to out.
void radial_fill(const FillTarget& target, float amount, std::vector<Vertex>& out);

}  // namespace platform::gl
