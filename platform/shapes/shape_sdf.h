#pragma once
// Drawable shapes as signed distance fields: negative inside, positive outside, in design units.
// Coordinates run right and down, like the picture's rows; angles are radians, clockwise on screen
// from +x. Sizes that are zero, negative or not finite give an empty shape that draws nothing.

#include <memory>
#include <variant>
#include <vector>

#include "platform/math.h"

namespace platform {

// Corner radii of a rounded rectangle; one number rounds all four.
struct Corners {
    float top_left = 0, top_right = 0, bottom_right = 0, bottom_left = 0;

    constexpr Corners() = default;
    constexpr Corners(float all) : top_left(all), top_right(all), bottom_right(all), bottom_left(all) {}
    constexpr Corners(float tl, float tr, float br, float bl)
        : top_left(tl), top_right(tr), bottom_right(br), bottom_left(bl) {}
};

// pos is the top-left corner; radii larger than half the short side are reduced to it.
struct RoundedRect {
    Vec2 pos;
    Vec2 size;
    Corners radius;
};

struct Circle {
    Vec2 center;
    float radius = 0;
};

struct Ellipse {
    Vec2 center;
    Vec2 radii;
};

// A band of the given thickness around a circle of the given radius (the band's middle).
struct Ring {
    Vec2 center;
    float radius = 0;
    float thickness = 0;
};

// Part of a ring from start to end; a sweep of a full turn or more is the whole ring.
struct Arc {
    Vec2 center;
    float radius = 0;  // to the middle of the band
    float thickness = 0;
    float start = 0;
    float end = 0;
    bool round_caps = true;
};

// A line from a to b with round caps; radius is half its width.
struct Capsule {
    Vec2 a;
    Vec2 b;
    float radius = 0;
};

enum class FillRule { nonzero, even_odd };

// Any simple or self-crossing outline. rounding grows the outline by that much and rounds its
// convex corners.
struct Polygon {
    std::vector<Vec2> points;
    FillRule rule = FillRule::nonzero;
    float rounding = 0;
};

// An arrowhead made of two round-capped arms meeting in a round join, pointing along direction.
// length is its extent along direction, width across it (arm end to arm end), both including the
// thickness of the stroke, so the chevron fits exactly in that box.
struct Chevron {
    Vec2 center;
    float length = 0;
    float width = 0;
    float thickness = 0;
    Vec2 direction{1, 0};
};

// Tip down; its height is about 0.91 of its width; center is the middle of its bounding box.
struct Heart {
    Vec2 center;
    float width = 0;
};

// rounding rounds the tips without changing the outer radius. rotation turns it from the default
// with one tip straight up.
struct Star {
    Vec2 center;
    int points = 5;
    float outer_radius = 0;
    float inner_radius = 0;
    float rounding = 0;
    float rotation = 0;
};

using Shape = std::variant<RoundedRect, Circle, Ellipse, Ring, Arc, Capsule, Polygon, Chevron, Heart, Star>;

// A shape made ready to be sampled many times: parameters checked, outlines built.
class ShapeField final {
  public:
    explicit ShapeField(const Shape& shape);
    ~ShapeField();
    ShapeField(ShapeField&&) noexcept;
    ShapeField& operator=(ShapeField&&) noexcept;

    bool empty() const { return !form_; }
    // Box holding every point with distance <= 0.
    Vec2 min() const { return min_; }
    Vec2 max() const { return max_; }

    float distance(Vec2 p) const;

    // Distances at count points from start, step apart along x. Where the distance is within band of
    // zero it is exact; further out the value may be rough but stays beyond band on the same side.
    // This lets long runs far inside or outside be skipped instead of evaluated.
    void distances(Vec2 start, float step, int count, float band, float* out) const;

    struct Form;

  private:
    std::unique_ptr<Form> form_;
    Vec2 min_, max_;
};

}  // namespace platform
