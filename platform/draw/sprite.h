#pragma once
// A picture drawn by code rather than loaded: the renderer calls paint at the screen's density
// and caches the result, so sprites stay crisp on any phone. Headless runs never paint.

#include <functional>
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/math.h"

namespace platform {

struct SpriteArt {
    std::string name{};
    Vec2 size{1, 1};         // world units
    Vec2 pivot{0.5f, 0.5f};  // 0..1 across the picture from its bottom-left; the object's position lands here
    // Premultiplied; may be empty for an invisible sprite.
    std::function<Image(float pixels_per_unit)> paint{};
};

// Shared and immutable: many renderers show one picture, and the renderer's cache keys on it.
using Sprite = std::shared_ptr<const SpriteArt>;

}  // namespace platform
