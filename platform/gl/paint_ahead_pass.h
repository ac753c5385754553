#pragma once
// Paints and bakes ahead what the scene's PaintAhead lists, at the densities the screen draws them at,
// and keeps it: a few items a frame from the second frame on (the menu's first second), so that
// neither the first frame nor any one frame waits for all of it; again when the list grows or the
// screen, the camera or the canvas changes scale.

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

    // Apart from run(), and never inlined, so that the budgets can leave this work out: it is made once.
    [[gnu::noinline]] void make(Scene& scene, const Key& key);
    void keep_tree(const Object& object, const Key& key);
    void keep_text(FontRole font, float pixels, std::string_view text, AtlasUse use);

    SpriteCache& sprites_;
    GlyphCache& glyphs_;
    // An item: a listed picture or text, or a whole listed tree.
    static constexpr std::size_t kItemsPerFrame = 8;

    bool take();  // whether the item at at_ is one of this frame's, moving on to the next

    Key target_;
    Vec2 world_view_;  // the main camera's view, in world units: not in the key, as a camera may sway
    bool first_frame_drawn_ = false;
    bool finished_ = false;
    std::size_t next_ = 0;  // the first item of the next frame's share
    std::size_t at_ = 0;
};

}  // namespace platform::gl
