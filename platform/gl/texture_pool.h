#pragma once
// GPU textures made from premultiplied RGBA images, named by generation-checked handles
// so that drawing with a destroyed texture is caught instead of binding a reused name.

#include <cstdint>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/image.h"

namespace platform::gl {

struct Texture {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live texture
    explicit operator bool() const { return generation != 0; }
    friend constexpr bool operator==(Texture, Texture) = default;
};

struct TextureSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(TextureSize, TextureSize) = default;
};

// Textures sample linearly, clamp to the edge and have no mipmaps, which any size
// allows on GLES2 and WebGL 1 (power-of-two sizes are not needed).
class TexturePool final {
  public:
    TexturePool() = default;
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;
    ~TexturePool();

    // An empty image gives a null handle.
    Texture create(const Image& image);
    // Storage only, for atlases filled region by region; what is never written reads as undefined.
    Texture create(int width, int height);
    // Replaces the pixels (a new size is allowed). False when the handle is stale or the image empty.
    bool update(Texture texture, const Image& image);
    // Writes the image's pixels with its top-left at (x, y). False when stale or out of bounds.
    bool update_region(Texture texture, int x, int y, const Image& image);
    void destroy(Texture texture);

    // The GL name, or 0 when the handle is stale.
    GLuint name(Texture texture) const;
    // Zero size when the handle is stale.
    TextureSize size(Texture texture) const;

  private:
    struct Slot {
        GLuint name = 0;
        TextureSize size;
        std::uint32_t generation = 1;
    };
    const Slot* live(Texture texture) const;
    Texture make(int width, int height, const void* pixels);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace platform::gl
