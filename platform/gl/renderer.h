#pragma once
// The sprite renderer: textured, tinted triangles through one batched stream, written
// to GLES 2 / WebGL 1 so every target draws with the same code.
//
// A frame:
//     renderer.begin_frame(width, height);         // framebuffer pixels
//     renderer.clear({0.1f, 0.1f, 0.2f, 1});
//     renderer.set_view({-2.7f, 2.7f, -4.8f, 4.8f});  // world pass
//     renderer.draw_quad(texture, {.centre = {0, 1}, .size = {1, 1}});
//     renderer.set_view({0, 1080, 0, 1920});         // UI pass
//     renderer.draw_quad(renderer.white(), {.centre = {540, 350}, .size = {900, 100}, .tint = grey});
//     renderer.end_frame();                          // then the window swaps
//
// Colours are premultiplied throughout: textures come from premultiplied images and
// tints are premultiplied (see premultiplied()); blending is ONE, ONE_MINUS_SRC_ALPHA.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gl/sprite_batch.h"
#include "platform/gl/texture_pool.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/rect.h"

namespace platform::gl {

// Which coordinates land on the framebuffer's edges. A y-up view has top > bottom.
struct View {
    float left = 0, right = 1, bottom = 0, top = 1;
    friend constexpr bool operator==(const View&, const View&) = default;
};

struct Vertex {
    Vec2 position{};
    Vec2 uv{};
    Color color{};  // premultiplied
};

// Bottom-left, bottom-right, top-right, top-left: counter-clockwise in a y-up view.
// The quad's top edge shows the top of the uv rect.
using Corners = std::array<Vec2, 4>;

struct Quad {
    Vec2 centre{};
    Vec2 size{1, 1};
    float rotation = 0;  // radians, counter-clockwise in a y-up view
    UvRect uv{};
    Color tint{};  // premultiplied
};

constexpr Color premultiplied(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

class Renderer final {
  public:
    // Needs a current GL context (ES 2 or desktop 2.1 and up). Nothing on failure, with the reason in error.
    // binaries, if given, keeps the shaders' programs from one start to the next.
    static std::unique_ptr<Renderer> create(std::string& error, ProgramBinaries* binaries = nullptr);

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Linear filtering, clamped to the edge, no mipmaps. An empty image gives a null handle.
    Texture create_texture(const Image& image);
    // Storage for an atlas, filled with update_texture_region; unwritten texels are undefined.
    Texture create_texture(int width, int height);
    // For atlases that grow or change: replaces the pixels, a new size allowed. False on a stale handle.
    bool update_texture(Texture texture, const Image& image);
    // Writes the image with its top-left at texel (x, y). False when stale or out of the texture.
    // Draws still pending see the new texels: write only where nothing drawn this frame samples.
    bool update_texture_region(Texture texture, int x, int y, const Image& image);
    // The largest side a texture may have on this GL.
    int max_texture_size() const { return max_texture_size_; }
    void destroy_texture(Texture texture);
    TextureSize texture_size(Texture texture) const { return textures_.size(texture); }
    // 1 x 1 opaque white: solid colours are drawn with it and a tint.
    Texture white() const { return white_; }

    // Starts a frame over the whole framebuffer, in pixels. The view becomes pixels with y up
    // and the draw-call count starts again.
    void begin_frame(int width, int height);
    // The whole framebuffer.
    void clear(Color color);
    // Can change any number of times in a frame; it does not break a batch. A view with no
    // width or height is refused with a warning.
    void set_view(const View& view);
    const View& view() const { return view_; }

    // Drawing with a null or destroyed texture draws nothing (the first time, with a warning).
    void draw_quad(Texture texture, const Quad& quad);
    void draw_quad(Texture texture, const Corners& corners, const UvRect& uv, Color tint);
    // A list of whole triangles (three vertices each), for fans, radial fills and such.
    void draw_triangles(Texture texture, std::span<const Vertex> vertices);

    // While set, what draw_quad and draw_triangles make goes into `into` (appended, as the batch takes
    // it: whole triangles in clip space of the view then) instead of the frame: for something drawn
    // the same way frame after frame, which draw_batched then copies instead of working it out again.
    // Everything captured into one list is drawn with one texture.
    void capture(std::vector<BatchVertex>* into) { capture_ = into; }
    // Vertices as capture() made them, drawn with the texture they were made for.
    void draw_batched(Texture texture, std::span<const BatchVertex> vertices);

    // Draws what is still pending. draw_calls() then counts the frame's GL draw calls.
    void end_frame();
    int draw_calls() const { return batch_.draw_calls(); }

    // The framebuffer as drawn so far (pending draws included), top row first.
    Image read_pixels();

  private:
    explicit Renderer(SpriteBatch batch);

    GLuint texture_name(Texture texture);
    void write_quad(GLuint texture, const Corners& corners, const UvRect& uv, Color tint);
    // Room for that many vertices: in the batch, or in what is being captured.
    std::span<BatchVertex> room(GLuint texture, std::size_t vertices);

    SpriteBatch batch_;
    std::vector<BatchVertex>* capture_ = nullptr;
    TexturePool textures_;
    Texture white_;
    int width_ = 0;
    int height_ = 0;
    View view_;
    // Clip-space transform of the current view.
    float scale_x_ = 1, scale_y_ = 1, offset_x_ = 0, offset_y_ = 0;
    bool warned_bad_texture_ = false;
    int max_texture_size_ = 2048;
};

}  // namespace platform::gl
