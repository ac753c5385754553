#pragma once
// Draws the scene's world through its main camera: sprite renderers and world text, ordered by sorting
// layer, then order, then hierarchy (depth first, children after their parent, in scene order).
// A RectMask clips its object and every descendant; nested masks clip to their overlap. Clipping cuts
// the geometry, so masks cost no draw calls.

#include <cstdint>
#include <vector>

#include "platform/affine.h"
#include "platform/draw/rect_mask.h"
#include "platform/gl/clipped_drawing.h"
#include "platform/gl/glyph_cache.h"
#include "platform/gl/renderer.h"
#include "platform/gl/sprite_cache.h"
#include "platform/gl/text_layouts.h"

namespace platform {
class Camera;
class Component;
class Object;
class Scene;
}  // namespace platform

namespace platform::gl {

class WorldPass final {
  public:
    WorldPass(Renderer& renderer, SpriteCache& sprites, GlyphCache& glyphs, TextLayouts& texts)
        : renderer_(renderer), drawing_(renderer), sprites_(sprites), glyphs_(glyphs), texts_(texts) {}

    // Before a frame's draws.
    void begin_frame();
    // Sets the camera's view on the renderer and draws; the screen is the scene's Screen. Subtrees shown on
    // the canvas through a UiWorldView are left to the canvas.
    void draw(Scene& scene, const Camera& camera);

    // Draws the world components of `root`'s descendants through `to_view` (root's space to the renderer's
    // current view, whose units are `pixels_per_unit` pixels each way), clipped to `clip` in view units.
    void draw_subtree(const Object& root, const Affine& to_view, float pixels_per_unit, const Rect& clip);

  private:
    struct Item {
        int sorting_layer;
        int order;
        int clip;               // index into clips_, or -1
        const Component* what;  // a SpriteRenderer or a WorldText
        bool text;
        Affine transform;  // object to world
    };
    // An item's place in the drawing order: layer and order packed so that one compare does for both,
    // then the item's index (depth first, then component order: the tie-break). Sorted in place of the
    // items, which are large.
    struct Place {
        std::uint64_t key;
        std::uint32_t index;
    };

    // `above` is what maps the parent's space to the view, or null for the world, where each object's
    // own kept world matrix serves.
    void collect(const Object& object, const Affine* above, int clip);
    void collect_children(const Object& object, const Affine* transform, int clip);
    void draw_items();
    void draw_sprite(const Item& item, std::uint32_t index);
    void draw_text(const Item& item);
    bool visible(const Rect& bounds) const;

    Renderer& renderer_;
    ClippedDrawing drawing_;
    SpriteCache& sprites_;
    GlyphCache& glyphs_;
    TextLayouts& texts_;
    // Kept across frames so that a frame allocates nothing once they have grown.
    std::vector<Object*> roots_;
    std::vector<Item> items_;
    // A sprite's corners through its transform, kept from the last frame by its item's index: most
    // sprites neither move nor change picture.
    struct Placed {
        Affine transform;
        Vec2 size, pivot;
        Corners corners;
        Rect box;
        bool made = false;
    };
    // What each draw_items of a frame keeps for the same one in the next, in the order they come.
    struct Kept {
        std::vector<Place> order;
        std::vector<Placed> placed;  // by item index
    };
    std::vector<Kept> kept_;
    std::size_t pass_ = 0;
    Kept* kept_now_ = nullptr;  // this draw_items'
    std::vector<Rect> clips_;
    float pixels_per_unit_ = 1;
    Rect view_;
};

}  // namespace platform::gl
