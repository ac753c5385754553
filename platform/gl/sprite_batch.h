#pragma once
// One stream of textured, tinted triangles in clip space, drawn in as few calls as the
// texture allows. The CPU and GPU buffers are made once and reused.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/gl/shader.h"

namespace platform::gl {

struct BatchVertex {
    float x, y;  // clip space, -1..1
    float u, v;
    std::uint8_t r, g, b, a;  // premultiplied
};

class SpriteBatch final {
  public:
    static constexpr std::size_t capacity = 6 * 2048;  // vertices: 2048 quads

    // Needs a current context.
    static std::optional<SpriteBatch> create(std::string& error, ProgramBinaries* binaries = nullptr);

    SpriteBatch(SpriteBatch&& other) noexcept;
    SpriteBatch& operator=(SpriteBatch&&) = delete;
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;
    ~SpriteBatch();

    // Room for count (at most capacity) vertices drawn with this texture. Draws what is pending
    // first when the texture differs or the buffer would overflow. Inline: every quad asks for room.
    std::span<BatchVertex> reserve(GLuint texture, std::size_t count) {
        assert(count <= capacity && "split draws larger than SpriteBatch::capacity before reserving");
        if (texture != texture_ || used_ + count > capacity) start_batch(texture);
        BatchVertex* start = vertices_.data() + used_;
        used_ += count;
        return {start, count};
    }
    // Room for as many of count vertices (whole triangles, at least one) as the buffer holds before it
    // is drawn.
    std::span<BatchVertex> reserve_up_to(GLuint texture, std::size_t count);
    void flush();

    // Sets the GL state the batch relies on; call when a frame begins, as other code may
    // have changed it.
    void bind_state();

    int draw_calls() const { return draw_calls_; }
    void reset_draw_calls() { draw_calls_ = 0; }

  private:
    SpriteBatch(Shader shader, GLuint buffer);
    // Draws what is pending and goes on with this texture.
    void start_batch(GLuint texture);

    Shader shader_;
    GLuint buffer_ = 0;
    GLint sampler_ = -1;
    std::vector<BatchVertex> vertices_;  // capacity long from the start; the first used_ are the batch's
    std::size_t used_ = 0;
    GLuint texture_ = 0;
    int draw_calls_ = 0;
};

}  // namespace platform::gl
