#pragma once
// Draws a whole frame of a scene: the world through the main camera, then the canvas over it. Sprites,
// glyphs and plain fills share one texture atlas, so a frame takes a handful of draw calls (more only
// where clipping changes or the atlas spills onto another page; its pages grow with the screen).
//
//     gl::SceneRenderer drawing(renderer, std::move(fonts));
//     scene.on_draw = [&](Scene& s) { drawing.draw(s); };   // then the window swaps
//
// The framebuffer is taken to be the size of the scene's Screen.

#include <memory>

#include "platform/gl/glyph_cache.h"
#include "platform/gl/paint_ahead_pass.h"
#include "platform/gl/renderer.h"
#include "platform/gl/sprite_cache.h"
#include "platform/gl/texture_atlas.h"
#include "platform/gl/ui_pass.h"
#include "platform/gl/world_pass.h"
#include "platform/math.h"

namespace platform {
class Scene;
}

namespace platform::gl {

struct SceneRendererSettings {
    Color clear_color{0.05f, 0.06f, 0.1f, 1};  // where no picture covers the screen
    int atlas_page_size = 2048;                // texels per side, at least (atlas_page_for the screen)
    // Workers that paint sprites and bake glyphs while a frame waits for them; 0: all in line.
    unsigned paint_threads = BackgroundJobs::default_threads();
};

class SceneRenderer final {
  public:
    SceneRenderer(Renderer& renderer, FontSet fonts, const SceneRendererSettings& settings = {});

    ~SceneRenderer();

    void draw(Scene& scene);
    // The two halves of draw: walking the scene into the batch (the engine's own work), then handing
    // the batch to GL. Apart only so that benchmarks can tell the two costs apart.
    void record(Scene& scene);
    void submit();

    // GL draw calls of the last frame drawn.
    int draw_calls() const { return draw_calls_; }
    Renderer& renderer() { return renderer_; }
    const SpriteCache& sprites() const { return sprites_; }
    const GlyphCache& glyphs() const { return glyphs_; }
    const TextLayouts& texts() const { return texts_; }
    const TextureAtlas& atlas() const { return atlas_; }

  private:
    bool painting() const { return sprites_.painting() || glyphs_.baking(); }
    void finish_paintings();

    Renderer& renderer_;
    SceneRendererSettings settings_;
    BackgroundJobs jobs_;
    TextureAtlas atlas_;
    SpriteCache sprites_;
    GlyphCache glyphs_;
    TextLayouts texts_;
    WorldPass world_;
    UiPass ui_;
    PaintAheadPass ahead_;
    int draw_calls_ = 0;
};

}  // namespace platform::gl
