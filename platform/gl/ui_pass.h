#pragma once
// Draws the canvas over the world, in the canvas's drawing order: each element's UiImage, then its
// UiText, then the world drawing a UiWorldView on it shows. A scroll list clips its content. An image on a
// button or switch looks pressed while a finger holds it and greyed while it is not interactable.

#include <vector>

#include "platform/gl/clipped_drawing.h"
#include "platform/gl/glyph_cache.h"
#include "platform/gl/renderer.h"
#include "platform/gl/sprite_cache.h"
#include "platform/gl/text_layouts.h"
#include "platform/gl/texture_atlas.h"
#include "platform/gl/world_pass.h"
#include "platform/ui/canvas.h"

namespace platform {
class Scene;
class UiImage;
class UiText;
class UiWorldView;
}  // namespace platform

namespace platform::gl {

class UiPass final {
  public:
    UiPass(Renderer& renderer, TextureAtlas& atlas, SpriteCache& sprites, GlyphCache& glyphs,
           TextLayouts& texts, WorldPass& world)
        : renderer_(renderer),
          drawing_(renderer),
          atlas_(atlas),
          sprites_(sprites),
          glyphs_(glyphs),
          texts_(texts),
          world_(world) {}

    // Sets a pixel view of the scene's Screen on the renderer and draws.
    void draw(Scene& scene);

  private:
    void draw_image(const UiLayoutEntry& entry, const UiImage& image);
    void draw_text(const UiLayoutEntry& entry, const UiText& text, float canvas_scale);
    void draw_world_view(const UiLayoutEntry& entry, const UiWorldView& view, float canvas_scale);

    Renderer& renderer_;
    ClippedDrawing drawing_;
    TextureAtlas& atlas_;
    SpriteCache& sprites_;
    GlyphCache& glyphs_;
    TextLayouts& texts_;
    WorldPass& world_;
    std::vector<Vertex> fan_;
};

}  // namespace platform::gl
