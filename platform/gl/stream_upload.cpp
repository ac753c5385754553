#include "platform/gl/stream_upload.h"

#include <algorithm>

#include "platform/gl/gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace platform::gl {
namespace {

#ifdef __EMSCRIPTEN__
constexpr std::size_t kSizeStep = 16 * 1024;

// The views live until the program's memory grows (which replaces the buffer they look at) or the
// data moves.
// clang-format off
EM_JS(void, upload_through_cached_view, (const void* data, int bytes), {
    var views = Module['streamViews'];
    if (!views || views.heap != HEAPU8.buffer) {
        views = Module['streamViews'] = new Map();
        views.heap = HEAPU8.buffer;
    }
    var view = views.get(bytes);
    if (!view || view.byteOffset != data) {
        view = HEAPU8.subarray(data, data + bytes);
        views.set(bytes, view);
    }
    GLctx.bufferData(0x8892, view, 0x88E0);
});
// clang-format on
#endif

}  // namespace

void stream_array_buffer(const void* data, std::size_t bytes, std::size_t readable) {
#ifdef __EMSCRIPTEN__
    const std::size_t rounded = std::min(readable, (bytes + kSizeStep - 1) / kSizeStep * kSizeStep);
    upload_through_cached_view(data, static_cast<int>(std::max(rounded, bytes)));
#else
    (void)readable;
    // Fresh storage on every upload lets the driver hand over a new block instead of waiting for the
    // previous draw to finish reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
#endif
}

}  // namespace platform::gl
