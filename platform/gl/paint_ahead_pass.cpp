/*
 * Spreads the painting and baking of the listed items over frames. run() works out the current
 * scales and starts the list over when they or the list change; make() then walks the whole list
 * on each call, while take() lets through only the items in this frame's window. Sprites end up in
 * sprites_.keep() and texts, through keep_text(), in glyphs_.keep().
 */
#include "platform/gl/paint_ahead_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/draw/paint_ahead.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/draw/world_text.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/text/font.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace platform::gl {
namespace {

// As the canvas draws an image: painted for its laid-out size.
float ui_density(const SpriteArt& art, Vec2 laid_out_pixels) {
    // Written as a negation so that a NaN size gives 0 too.
    if (!(art.size.x > 0 && art.size.y > 0)) return 0;
    // The larger ratio, so that neither axis gets too few pixels: art of 2 by 1 laid out at 100 by
    // 80 gives max(50, 80) = 80.
    return std::max(laid_out_pixels.x / art.size.x, laid_out_pixels.y / art.size.y);
}

}  // namespace

void PaintAheadPass::run(Scene& scene) {
    const PaintAhead& list = scene.system<PaintAhead>();
    Key key{list.changes(), 0, scene.system<Canvas>().scale()};
    if (const Camera* camera = Camera::main_camera(scene); camera && camera->visible_half_height() > 0) {
        // A screen 1080 pixels high and a half height of 5 units give 108 pixels per unit.
        key.world_density =
            static_cast<float>(scene.system<Screen>().height()) / (2 * camera->visible_half_height());
        world_view_ = {2 * camera->half_width(), 2 * camera->visible_half_height()};
    }
    // The first frame shows as soon as it can: the list waits for the frames after it.
    if (!first_frame_drawn_) {
        first_frame_drawn_ = true;
        return;
    }
    // When only the list has changed, the walk restarts but nothing kept is let go.
    if (!(key == target_)) {
        if (key.world_density != target_.world_density || key.canvas_scale != target_.canvas_scale) {
            // Another scale: what was kept for the old one may go.
            sprites_.unkeep_all();
            glyphs_.unkeep_all();
        }
        target_ = key;
        next_ = 0;  // what is already there is found again at once
        finished_ = false;
    }
    if (!finished_) make(scene, key);
}

// Must be called exactly once per item, in list order, since at_ is the item's position. With
// next_ at 8, positions 8 to 15 are taken.
bool PaintAheadPass::take() {
    const bool now = at_ >= next_ && at_ < next_ + kItemsPerFrame;
    ++at_;
    return now;
}

void PaintAheadPass::make(Scene& scene, const Key& key) {
    const PaintAhead& list = scene.system<PaintAhead>();
    at_ = 0;
    // take() stands first in these conditions, so an item holds its position even when there is no
    // camera to give a density.
    for (const Sprite& sprite : list.world_sprites())
        if (take() && key.world_density > 0)
            sprites_.keep(sprite, key.world_density, world_use(*sprite, world_view_));
    for (const PaintAhead::Text& text : list.world_texts())
        if (take() && key.world_density > 0)
            keep_text(text.font, text.size * key.world_density, text.sample, AtlasUse::world);
    for (const PaintAhead::UiSprite& ui : list.ui_sprites())
        if (take()) sprites_.keep(ui.sprite, ui_density(*ui.sprite, ui.size * key.canvas_scale));
    for (const PaintAhead::Text& text : list.ui_texts())
        if (take()) keep_text(text.font, text.size * key.canvas_scale, text.sample, AtlasUse::screen);
    // A tree whose object is gone still uses up its position, so the items after it don't shift.
    for (const Handle<Object>& root : list.trees())
        if (take())
            if (const Object* object = root.get()) keep_tree(*object, key);
    // at_ now holds the number of items: with 20, next_ goes 8, 16, 24 and the third call
    // finishes. An empty list finishes at once.
    next_ += kItemsPerFrame;
    finished_ = next_ >= at_;
}

// Goes through the object and all its descendants in one call, however many there are, as the tree
// counts as one item.
void PaintAheadPass::keep_tree(const Object& object, const Key& key) {
    for (const auto& component : object.components()) {
        if (const auto* renderer = component->as<SpriteRenderer>()) {
            if (renderer->sprite && key.world_density > 0)
                sprites_.keep(renderer->sprite, key.world_density, world_use(*renderer->sprite, world_view_));
        } else if (const auto* label = component->as<WorldText>()) {
            if (key.world_density > 0)
                keep_text(label->font, label->size * key.world_density, label->text, AtlasUse::world);
        } else if (const auto* image = component->as<UiImage>()) {
            // The size comes from the rect on the same object, as placed at this moment; without a
            // rect the image is skipped.
            if (const UiRect* rect = object.get<UiRect>(); rect && image->sprite)
                sprites_.keep(image->sprite,
                              ui_density(*image->sprite, rect->placement().local.size() * key.canvas_scale));
        } else if (const auto* text = component->as<UiText>()) {
            keep_text(text->font, text->size * key.canvas_scale, text->text, AtlasUse::screen);
        }
    }
    for (std::size_t i = 0; i < object.child_count(); ++i) keep_tree(*object.child(i), key);
}

void PaintAheadPass::keep_text(FontRole font, float pixels, std::string_view text, AtlasUse use) {
    // Turns away NaN as well as zero and negative sizes.
    if (!(pixels > 0)) return;
    // As the passes round a text's size.
    const int pixel_size = static_cast<int>(std::lround(std::min(pixels, kMaxFontPixelSize)));
    // A size below half a pixel rounds to 0 and is raised to 1.
    glyphs_.keep(font, std::max(pixel_size, 1), text, use);
}

}  // namespace platform::gl
