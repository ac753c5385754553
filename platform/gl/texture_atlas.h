#pragma once
// Pictures packed into a few large textures, so that sprites, glyphs and solid fills share one texture
// and a frame draws in very few calls. Each picture keeps a one-texel border copied from its own edge,
// so linear filtering at its edge never picks up a neighbour.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gl/renderer.h"
#include "platform/gl/shelf_packer.h"
#include "platform/image.h"

namespace platform::gl {

// What draws a picture, in a frame's order: the world's backdrop (a picture covering the view), the
// rest of the world, then the screen's own (the canvas, its text).
enum class AtlasUse : std::uint8_t { backdrop, world, screen };

struct AtlasRegion {
    Texture texture;
    UvRect uv;     // the picture itself, border excluded
    int page = 0;  // for release

    // A part of the picture, given in the picture's own 0..1 coordinates.
    UvRect part(float u0, float v0, float u1, float v1) const {
        return {uv.u0 + (uv.u1 - uv.u0) * u0, uv.v0 + (uv.v1 - uv.v0) * v0, uv.u0 + (uv.u1 - uv.u0) * u1,
                uv.v0 + (uv.v1 - uv.v0) * v1};
    }
};

class TextureAtlas final {
  public:
    // Pages are page_size square, or smaller where GL allows no more. A picture too large for a page
    // gets a texture of its own.
    explicit TextureAtlas(Renderer& renderer, int page_size = 2048);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Nothing for an empty image, or one larger than GL's largest texture (with a warning).
    std::optional<AtlasRegion> add(const Image& image, AtlasUse use = AtlasUse::screen);
    // The region's texels may be reused once this returns. A page whose pictures are all released is
    // emptied (its texture kept), a picture's own texture is destroyed.
    void release(const AtlasRegion& region);

    // Solid white, for plain rectangles drawn in the same batch as the pictures around them.
    const AtlasRegion& white() const { return white_; }

    int page_size() const { return page_size_; }
    // Pages opened from now on are at least this large (within what GL allows); open ones stay.
    void raise_page_size(int page_size);
    // Pages for the screen's pictures at its density (atlas_page_for). Where one page is too small to
    // hold them all, a picture goes from then on only to a page of its own use (a page's use is that of
    // the picture that opened it), also after the screen shrinks: a frame draws its uses one after
    // another, so it draws from a page per use instead of switching back and forth.
    void fit_screen(int width, int height);
    std::size_t texture_count() const;

  private:
    struct Page {
        Texture texture;
        ShelfPacker packer{0, 0};
        int pictures = 0;
        bool own = false;  // one picture's own texture
        bool in_use = false;
        AtlasUse use = AtlasUse::screen;  // the pictures' use, where uses have pages of their own
    };

    std::optional<AtlasRegion> place(Page& page, int index, const Image& padded, int width, int height);
    int open_page(int width, int height, bool own, AtlasUse use);

    Renderer& renderer_;
    int page_size_;
    std::vector<Page> pages_;
    bool pages_by_use_ = false;
    AtlasRegion white_;
    bool warned_too_large_ = false;
};

}  // namespace platform::gl
