/*
 * Turns quads and triangle lists into clip-space vertices on the CPU and queues them in a sprite
 * batch, which reaches GL at a flush. begin_frame comes before the frame's draws, as it binds the
 * GL state and sets a pixel view; set_view then changes only the scale and offset given to later
 * vertices. Handles are resolved to GL names at each draw, and a name of 0 drops the draw.
 * Clearing, reading back, replacing or destroying a texture flush first, so earlier draws keep
 * their effect. With a capture list set, vertices go there, and draw_batched later queues them
 * unchanged.
 */
#include "platform/gl/renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/log.h"

namespace platform::gl {
namespace {

std::uint8_t to_byte(float value) {
    // Clamped without branches, NaN to 0: four of these a quad.
    const float clamped = value > 0 ? (value < 1 ? value : 1.0f) : 0.0f;
    // The cast truncates, so adding 0.5 rounds to the nearest: 0.5 becomes 127.5, then 128, while
    // 1 becomes 255.5 and is cut to 255.
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(std::string& error, ProgramBinaries* binaries) {
    std::optional<SpriteBatch> batch = SpriteBatch::create(error, binaries);
    if (!batch) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(*batch)));
    Image white(1, 1);
    std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t{255});
    renderer->white_ = renderer->textures_.create(white);
    if (!renderer->white_) {
        error = "cannot create the renderer's white texture";
        return nullptr;
    }
    return renderer;
}

Renderer::Renderer(SpriteBatch batch) : batch_(std::move(batch)) {
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    // If the query leaves max_size at 0, the default of 2048 from the header stands.
    if (max_size > 0) max_texture_size_ = max_size;
}

Texture Renderer::create_texture(const Image& image) {
    return textures_.create(image);
}

Texture Renderer::create_texture(int width, int height) {
    return textures_.create(width, height);
}

bool Renderer::update_texture(Texture texture, const Image& image) {
    batch_.flush();  // what is pending was drawn with the old pixels
    return textures_.update(texture, image);
}

bool Renderer::update_texture_region(Texture texture, int x, int y, const Image& image) {
    // No flush: an atlas writes texels that nothing pending samples, and the batch stays whole.
    return textures_.update_region(texture, x, y, image);
}

void Renderer::destroy_texture(Texture texture) {
    // white() hands this handle out to callers, so a request to destroy it is ignored and solid
    // fills keep working.
    if (texture == white_) return;
    // Pending vertices still sample this texture, so they must be drawn before it goes.
    batch_.flush();
    textures_.destroy(texture);
}

void Renderer::begin_frame(int width, int height) {
    // A negative size counts as 0. set_view then refuses the empty view below, and the previous
    // one stays.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    glViewport(0, 0, width_, height_);
    batch_.bind_state();
    batch_.reset_draw_calls();
    set_view({0, static_cast<float>(width_), 0, static_cast<float>(height_)});
}

void Renderer::clear(Color color) {
    // Draws made before the clear must reach the framebuffer first, or they would appear on top of
    // the cleared colour.
    batch_.flush();
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::set_view(const View& view) {
    const float width = view.right - view.left;
    const float height = view.top - view.bottom;
    // The finite test also stops NaN, and the zero test guards the divisions below. A negative
    // width or height passes and mirrors the picture.
    if (!(std::isfinite(width) && std::isfinite(height) && width != 0 && height != 0)) {
        log::warning("renderer: a view needs a finite, non-zero width and height; keeping the previous one");
        return;
    }
    view_ = view;
    // Vertices go to the batch in clip space, so a new view never has to end a batch.
    scale_x_ = 2.0f / width;
    scale_y_ = 2.0f / height;
    // Together with the scale this maps left to -1 and right to 1. For left 100 and right 300 the
    // scale is 0.01 and the offset -2, so x = 200 lands on 0 and x = 300 on 1.
    offset_x_ = -(view.left + view.right) / width;
    offset_y_ = -(view.bottom + view.top) / height;
}

GLuint Renderer::texture_name(Texture texture) {
    const GLuint name = textures_.name(texture);
    // Warns once in the renderer's life, so a bad handle drawn every frame does not fill the log.
    if (name == 0 && !warned_bad_texture_) {
        warned_bad_texture_ = true;
        log::warning("renderer: drawing with a null or destroyed texture draws nothing");
    }
    return name;
}

void Renderer::draw_quad(Texture texture, const Quad& quad) {
    const GLuint name = texture_name(texture);
    if (name == 0) return;
    const float c = std::cos(quad.rotation);
    const float s = std::sin(quad.rotation);
    const float hx = quad.size.x * 0.5f;
    const float hy = quad.size.y * 0.5f;
    // Rotates the offset from the centre, then moves it there. At a quarter turn c is 0 and s is
    // 1, so (1, 0) becomes (0, 1).
    const auto corner = [&](float x, float y) {
        return Vec2{quad.centre.x + x * c - y * s, quad.centre.y + x * s + y * c};
    };
    write_quad(name, {corner(-hx, -hy), corner(hx, -hy), corner(hx, hy), corner(-hx, hy)}, quad.uv,
               quad.tint);
}

void Renderer::draw_quad(Texture texture, const Corners& corners, const UvRect& uv, Color tint) {
    const GLuint name = texture_name(texture);
    if (name == 0) return;
    write_quad(name, corners, uv, tint);
}

// While capturing, the texture is not recorded, so the caller must remember it for draw_batched.
// The resize may move the list, so fill each span before asking for the next.
std::span<BatchVertex> Renderer::room(GLuint texture, std::size_t vertices) {
    if (capture_ == nullptr) [[likely]]
        return batch_.reserve(texture, vertices);
    const std::size_t start = capture_->size();
    capture_->resize(start + vertices);
    return std::span<BatchVertex>(*capture_).subspan(start);
}

void Renderer::write_quad(GLuint texture, const Corners& corners, const UvRect& uv, Color tint) {
    const std::uint8_t r = to_byte(tint.r), g = to_byte(tint.g), b = to_byte(tint.b), a = to_byte(tint.a);
    const auto vertex = [&](Vec2 p, float u, float v) {
        return BatchVertex{p.x * scale_x_ + offset_x_, p.y * scale_y_ + offset_y_, u, v, r, g, b, a};
    };
    // The bottom corners take v1 and the top ones v0, since images keep their top row first.
    const BatchVertex bl = vertex(corners[0], uv.u0, uv.v1);
    const BatchVertex br = vertex(corners[1], uv.u1, uv.v1);
    const BatchVertex tr = vertex(corners[2], uv.u1, uv.v0);
    const BatchVertex tl = vertex(corners[3], uv.u0, uv.v0);
    std::span<BatchVertex> out = room(texture, 6);
    // Two triangles share the diagonal from bl to tr and wind the same way. The batch draws
    // without indices, so those two corners are written twice.
    out[0] = bl;
    out[1] = br;
    out[2] = tr;
    out[3] = bl;
    out[4] = tr;
    out[5] = tl;
}

void Renderer::draw_triangles(Texture texture, std::span<const Vertex> vertices) {
    assert(vertices.size() % 3 == 0 && "draw_triangles takes whole triangles: three vertices each");
    const GLuint name = texture_name(texture);
    if (name == 0) return;
    // Without asserts, an incomplete last triangle is dropped: 8 vertices draw 6.
    const std::size_t whole = vertices.size() - vertices.size() % 3;
    // Longer lists go in pieces of at most one batch. Capacity has to be a multiple of 3, or a
    // piece would end inside a triangle.
    for (std::size_t start = 0; start < whole; start += SpriteBatch::capacity) {
        const std::size_t count = std::min(SpriteBatch::capacity, whole - start);
        std::span<BatchVertex> out = room(name, count);
        for (std::size_t i = 0; i < count; ++i) {
            const Vertex& in = vertices[start + i];
            out[i] = {in.position.x * scale_x_ + offset_x_,
                      in.position.y * scale_y_ + offset_y_,
                      in.uv.x,
                      in.uv.y,
                      to_byte(in.color.r),
                      to_byte(in.color.g),
                      to_byte(in.color.b),
                      to_byte(in.color.a)};
        }
    }
}

// Copies straight into the batch, even while a capture is set. The current view has no effect,
// because these positions are already in clip space.
void Renderer::draw_batched(Texture texture, std::span<const BatchVertex> vertices) {
    assert(vertices.size() % 3 == 0 && "draw_batched takes whole triangles, as capture() made them");
    const GLuint name = texture_name(texture);
    if (name == 0) return;
    for (std::size_t at = 0; at + 3 <= vertices.size();) {
        // May give fewer vertices than asked for, so the loop advances by what it got and comes
        // back for the rest.
        const std::span<BatchVertex> out = batch_.reserve_up_to(name, vertices.size() - at);
        std::copy_n(vertices.begin() + static_cast<std::ptrdiff_t>(at), out.size(), out.begin());
        at += out.size();
    }
}

void Renderer::end_frame() {
    batch_.flush();
}

Image Renderer::read_pixels() {
    batch_.flush();
    Image image(width_, height_);
    if (image.empty()) return image;
    // A row of RGBA bytes is a multiple of 4 long, so this alignment adds no padding and the rows
    // fit the image exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first; images keep the top row first.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> scratch(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 change places, and
    // row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* top = image.pixel(0, y);
        std::uint8_t* bottom = image.pixel(0, height_ - 1 - y);
        std::memcpy(scratch.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, scratch.data(), row);
    }
    return image;
}

}  // namespace platform::gl
