#pragma once
// Shows a sprite at its object's transform. Plain data: the backend's renderer reads it, headless
// runs keep it only so the game can read and change it.

#include <utility>

#include "platform/component.h"
#include "platform/draw/sprite.h"
#include "platform/math.h"

namespace platform {

class SpriteRenderer final : public Component {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite art) : sprite(std::move(art)) {}

    Sprite sprite;            // nothing is drawn while empty
    Color color{1, 1, 1, 1};  // tint, straight (not premultiplied) alpha
    int sorting_layer = 0;    // lower layers draw first; within one, lower order first
    int order = 0;
    bool flip_x = false;  // mirrored about the pivot

    mutable SpriteLookup painted;  // the renderer's, for finding the picture again
};

}  // namespace platform
