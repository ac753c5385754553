#pragma once
// What fills a shape: a solid colour or a linear or radial gradient, in design units.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math.h"

namespace platform {

struct GradientStop {
    float offset = 0;  // 0..1 along the gradient
    Color color;
};

class Paint final {
  public:
    enum class Kind { solid, linear, radial };

    Paint(Color color) : color_(color) {}  // implicit: a colour goes wherever a paint does

    // from paints the first stop, to the last; beyond both ends the end colours continue.
    static Paint linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    static Paint linear(Vec2 from, Vec2 to, Color first, Color last);
    // The first stop at center, the last at radius and beyond.
    static Paint radial(Vec2 center, float radius, std::vector<GradientStop> stops);
    static Paint radial(Vec2 center, float radius, Color inner, Color outer);

    Kind kind() const { return kind_; }
    Color color() const { return color_; }
    Vec2 from() const { return from_; }
    Vec2 to() const { return to_; }
    float radius() const { return radius_; }
    const std::vector<GradientStop>& stops() const { return stops_; }

  private:
    Paint(Kind kind, Vec2 from, Vec2 to, float radius, std::vector<GradientStop> stops);

    Kind kind_ = Kind::solid;
    Color color_;
    Vec2 from_, to_;
    float radius_ = 0;
    std::vector<GradientStop> stops_;  // sorted by offset, at least two
};

// Premultiplied RGBA, each 0..1.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// Channels clamped to 0..1 (not-a-number reads as 0), then premultiplied.
Premul premultiply(Color c);

// A paint made ready to be sampled per pixel; gradients are interpolated in premultiplied space so
// that a fade to transparent never darkens.
class PaintSampler final {
  public:
    explicit PaintSampler(const Paint& paint);

    bool is_gradient() const { return kind_ != Paint::Kind::solid; }
    Premul solid() const { return solid_; }

    Premul at(Vec2 p) const {
        switch (kind_) {
            case Paint::Kind::solid:
                return solid_;
            case Paint::Kind::linear:
                return lookup((p.x - from_.x) * axis_.x + (p.y - from_.y) * axis_.y);
            case Paint::Kind::radial:
                return lookup(
                    std::sqrt((p.x - from_.x) * (p.x - from_.x) + (p.y - from_.y) * (p.y - from_.y)) *
                    inv_radius_);
        }
        return solid_;
    }

  private:
    Premul lookup(float t) const {
        const float max_index = static_cast<float>(table_.size() - 1);
        const float i = t * max_index + 0.5f;
        if (!(i > 0)) return table_.front();
        if (i >= max_index) return table_.back();
        return table_[static_cast<std::size_t>(i)];
    }

    Paint::Kind kind_;
    Premul solid_;
    Vec2 from_, axis_;  // linear: t = dot(p - from, axis)
    float inv_radius_ = 0;
    std::vector<Premul> table_;
};

}  // namespace platform
