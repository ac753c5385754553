#pragma once
// Turns a drawing into a sprite and gives the art its colour arithmetic. Every drawing works in design
// units so its numbers stay readable: a hundredth of a world unit for sprites in the world, one reference
// pixel (of the 1080 x 1920 layout) for sprites on the canvas.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/sprite.h"
#include "platform/math.h"
#include "platform/shapes/shapes.h"

namespace scene {

constexpr float kWorldDesignUnits = 100;  // design units per world unit
constexpr float kUiDesignUnits = 1;       // design units per reference pixel

using Drawing = std::function<void(platform::ShapeCanvas&)>;

struct SpriteSpec {
    std::string name;
    platform::Vec2 size;  // sprite units: world units, or reference pixels for the canvas
    platform::Vec2 pivot{0.5f, 0.5f};
    float design_units = kWorldDesignUnits;  // per sprite unit
    // Below 1 paints fewer pixels and lets the renderer stretch them: for soft pictures only.
    float density = 1;
    // When given, an opaque top-to-bottom gradient under the whole drawing, filled far faster than the
    // canvas fills one.
    std::vector<platform::GradientStop> backdrop{};
};

// The drawing sees a canvas of size * design_units design units.
platform::Sprite painted(SpriteSpec spec, Drawing draw);

// 0xRRGGBB.
constexpr platform::Color hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

constexpr platform::Color with_alpha(platform::Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// Towards black (amount < 1) or white (amount > 1, up to 2), keeping alpha.
platform::Color shade(platform::Color c, float amount);

// Grey of that brightness: the body pictures that the game tints are painted in these.
constexpr platform::Color grey(float level, float alpha = 1) {
    return {level, level, level, alpha};
}

}  // namespace scene
