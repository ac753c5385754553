#pragma once
// A picture drawn by code rather than loaded: the renderer calls paint at the screen's density
// and caches the result, so sprites stay crisp on any phone. Headless runs never paint.

#include <cstdint>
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

// Where a renderer's sprite cache last found a component's picture, kept on the component so that the
// next frame finds it again without a search. Only the cache that wrote it reads it, and only while
// the picture, the density and everything the cache holds are as they were then.
struct SpriteLookup {
    const void* cache = nullptr;
    std::uint64_t generation = 0;  // the cache's, when written
    const SpriteArt* art = nullptr;
    float pixels_per_unit = 0;
    void* entry = nullptr;  // the cache's own records
    void* painting = nullptr;
};

}  // namespace platform
