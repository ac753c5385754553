/*
 * Appends entries to the lists and raises changes_ with each, so that a reader can tell when to go
 * through them again. Duplicates are kept.
 */
#include "platform/draw/paint_ahead.h"

#include <utility>

#include "platform/object.h"

namespace platform {

void PaintAhead::world_sprite(Sprite sprite) {
    // An empty sprite leaves the count alone too, so it causes no new pass.
    if (!sprite) return;
    world_sprites_.push_back(std::move(sprite));
    ++changes_;
}

void PaintAhead::world_text(FontRole font, float size, std::string sample) {
    world_texts_.push_back({font, size, std::move(sample)});
    ++changes_;
}

void PaintAhead::ui_sprite(Sprite sprite, Vec2 size) {
    if (!sprite) return;
    ui_sprites_.push_back({std::move(sprite), size});
    ++changes_;
}

void PaintAhead::ui_text(FontRole font, float size, std::string sample) {
    ui_texts_.push_back({font, size, std::move(sample)});
    ++changes_;
}

void PaintAhead::tree(Object& root) {
    // Kept as a handle, since the object may be removed before the list is read.
    trees_.push_back(root.handle());
    ++changes_;
}

}  // namespace platform
