#pragma once
// Paints and bakes up front what the scene's PaintAhead lists, at the densities the screen draws them
// at, and keeps it: again only when the list grows or the screen, the camera or the canvas changes scale.

#include <cstdint>

#include "platform/gl/glyph_cache.h"
#include "platform/gl/sprite_cache.h"
#include "platform/math.h"

namespace platform {
class Object;
class Scene;
}  // namespace platform

namespace platform::gl {

class PaintAheadPass final {
  public:
    PaintAheadPass(SpriteCache& sprites, GlyphCache& glyphs) : sprites_(sprites), glyphs_(glyphs) {}

    void run(Scene& scene);

  private:
    struct Key {
        std::uint64_t changes = 0;
        float world_density = 0;  // pixels per world unit through the main camera; 0 without one
        float canvas_scale = 0;
        bool operator==(const Key&) const = default;
    };

    // Apart from run(), and never inlined, so that the budgets can leave this start-up work out.
    [[gnu::noinline]] void make(Scene& scene, const Key& key);
    void keep_tree(const Object& object, const Key& key);
    void keep_text(FontRole font, float pixels, std::string_view text);

    SpriteCache& sprites_;
    GlyphCache& glyphs_;
    Key done_;
};

}  // namespace platform::gl
