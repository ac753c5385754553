#include "scene/art/painter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace scene {

namespace {

// A 4 x 4 ordered dither, in 1/16ths of a level: a wide, dark fade otherwise bands.
constexpr float kBayer[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

// Puts an opaque vertical gradient under a premultiplied picture; the last stop lands `height` pixels
// down, where the drawing ends (the picture's last row may reach a little further).
void under_backdrop(platform::Image& img, const std::vector<platform::GradientStop>& stops, float height) {
    const platform::Vec2 top{0, 0}, bottom{0, height};
    const platform::PaintSampler backdrop(platform::Paint::linear(top, bottom, stops));
    for (int y = 0; y < img.height; ++y) {
        const platform::Premul bg = backdrop.at({0, static_cast<float>(y) + 0.5f});
        const float colour[3] = {bg.r * 255, bg.g * 255, bg.b * 255};
        // The row's colour, dithered, for each of the four columns of the pattern: most pixels are bare.
        std::uint8_t bare[4][4];
        for (int i = 0; i < 4; ++i) {
            const float round = (kBayer[(y & 3) * 4 + i] + 0.5f) / 16;
            for (int c = 0; c < 3; ++c)
                bare[i][c] = static_cast<std::uint8_t>(std::min(colour[c] + round, 255.0f));
            bare[i][3] = 255;
        }
        std::uint8_t* px = img.pixel(0, y);
        for (int x = 0; x < img.width; ++x, px += 4) {
            if (px[3] == 255) continue;
            if (px[3] == 0) {
                std::memcpy(px, bare[x & 3], 4);
                continue;
            }
            const float keep = 1 - static_cast<float>(px[3]) / 255;
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<std::uint8_t>(
                    std::min(static_cast<float>(px[c]) + colour[c] * keep + 0.5f, 255.0f));
            px[3] = 255;
        }
    }
}

}  // namespace

platform::Sprite painted(SpriteSpec spec, Drawing draw) {
    auto art = std::make_shared<platform::SpriteArt>();
    art->name = std::move(spec.name);
    art->size = spec.size;
    art->pivot = spec.pivot;
    const platform::Vec2 design = spec.size * spec.design_units;
    const float per_unit = spec.design_units;
    const float density = spec.density;
    art->paint = [design, per_unit, density, draw = std::move(draw),
                  backdrop = std::move(spec.backdrop)](float pixels_per_unit) {
        platform::ShapeCanvas canvas(design, pixels_per_unit * density / per_unit);
        draw(canvas);
        platform::Image img = canvas.take_image();
        if (!backdrop.empty()) under_backdrop(img, backdrop, design.y * canvas.scale());
        return img;
    };
    return art;
}

platform::Color shade(platform::Color c, float amount) {
    if (amount <= 1) return {c.r * amount, c.g * amount, c.b * amount, c.a};
    const float t = std::min(amount - 1, 1.0f);
    return {platform::lerp(c.r, 1, t), platform::lerp(c.g, 1, t), platform::lerp(c.b, 1, t), c.a};
}

}  // namespace scene
