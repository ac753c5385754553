/*
 * Gathers clip-space vertices in memory and draws them as one triangle list per flush, with one
 * texture each time. bind_state must run before the first flush of a frame, since flush itself
 * binds only the texture and the buffer and relies on the program, blending and attribute layout
 * already set.
 */
#include "platform/gl/sprite_batch.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/gl/stream_upload.h"

namespace platform::gl {
namespace {

// The shader build and bind_state both use these locations, so they must agree.
constexpr GLuint kPosition = 0;
constexpr GLuint kUv = 1;
constexpr GLuint kColor = 2;

constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Texel and tint are both premultiplied, and so is their product: (0.5, 0, 0, 0.5) times a tint of
// 0.5 in all channels gives (0.25, 0, 0, 0.25).
constexpr const char* kFragmentSource = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// With an array buffer bound, GL reads the attribute pointer as a byte offset into that buffer.
const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

std::optional<SpriteBatch> SpriteBatch::create(std::string& error, ProgramBinaries* binaries) {
    constexpr std::array<AttributeBinding, 3> attributes{
        {{"a_position", kPosition}, {"a_uv", kUv}, {"a_color", kColor}}};
    std::optional<Shader> shader = Shader::build(kVertexSource, kFragmentSource, attributes, error, binaries);
    if (!shader) return std::nullopt;
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return SpriteBatch(std::move(*shader), buffer);
}

// The sampler is looked up through shader_, as the parameter has been moved from. shader_ must
// therefore be declared before sampler_.
SpriteBatch::SpriteBatch(Shader shader, GLuint buffer)
    : shader_(std::move(shader)), buffer_(buffer), sampler_(shader_.uniform("u_texture")) {
    vertices_.resize(capacity);
}

// The source keeps buffer 0 and no used vertices, so its destructor deletes nothing.
SpriteBatch::SpriteBatch(SpriteBatch&& other) noexcept
    : shader_(std::move(other.shader_)),
      buffer_(std::exchange(other.buffer_, 0)),
      sampler_(other.sampler_),
      vertices_(std::move(other.vertices_)),
      used_(std::exchange(other.used_, 0)),
      texture_(other.texture_),
      draw_calls_(other.draw_calls_) {
}

SpriteBatch::~SpriteBatch() {
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
}

void SpriteBatch::bind_state() {
    shader_.use();
    // Sets a uniform of the program in use, so it has to follow use().
    glUniform1i(sampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // colours are premultiplied
    // Each attribute pointer below captures the buffer bound at that moment, so this comes first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          offset(offsetof(BatchVertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), offset(offsetof(BatchVertex, u)));
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          offset(offsetof(BatchVertex, r)));
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
}

void SpriteBatch::start_batch(GLuint texture) {
    // Must precede the new name, or the pending vertices would be drawn with the wrong texture.
    flush();
    texture_ = texture;
}

std::span<BatchVertex> SpriteBatch::reserve_up_to(GLuint texture, std::size_t count) {
    // Rounds the free space down to whole triangles: 8 free vertices offer 6. With another texture
    // or no room, up to a full batch is requested.
    const std::size_t room = texture == texture_ ? (capacity - used_) / 3 * 3 : 0;
    return reserve(texture, std::min(count, room > 0 ? room : capacity));
}

void SpriteBatch::flush() {
    if (used_ == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    stream_array_buffer(vertices_.data(), used_ * sizeof(BatchVertex),
                        vertices_.size() * sizeof(BatchVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(used_));
    ++draw_calls_;
    used_ = 0;
}

}  // namespace platform::gl
