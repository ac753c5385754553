#include "scene/art/painter.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace scene {

platform::Sprite painted(SpriteSpec spec, Drawing draw) {
    auto art = std::make_shared<platform::SpriteArt>();
    art->name = std::move(spec.name);
    art->size = spec.size;
    art->pivot = spec.pivot;
    const platform::Vec2 design = spec.size * spec.design_units;
    const float per_unit = spec.design_units;
    const float density = spec.density;
    art->paint = [design, per_unit, density, draw = std::move(draw)](float pixels_per_unit) {
        platform::ShapeCanvas canvas(design, pixels_per_unit * density / per_unit);
        draw(canvas);
        return canvas.take_image();
    };
    return art;
}

platform::Color shade(platform::Color c, float amount) {
    if (amount <= 1) return {c.r * amount, c.g * amount, c.b * amount, c.a};
    const float t = std::min(amount - 1, 1.0f);
    return {platform::lerp(c.r, 1, t), platform::lerp(c.g, 1, t), platform::lerp(c.b, 1, t), c.a};
}

}  // namespace scene
