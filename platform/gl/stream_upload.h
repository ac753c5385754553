#pragma once
// Hands a frame's vertices to the bound array buffer in fresh storage. In a browser, WebGL 1 takes
// the data as a typed-array view of the program's memory, and making one on every upload is garbage
// every frame: there the upload is rounded up to a few sizes, each with a view made once.

#include <cstddef>

namespace platform::gl {

// Uploads `bytes` from data; up to `readable` bytes from data may be read (the rounding stays inside).
void stream_array_buffer(const void* data, std::size_t bytes, std::size_t readable);

}  // namespace platform::gl
