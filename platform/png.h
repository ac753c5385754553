#pragma once
// Saves a picture as a PNG file, for screenshots and visual checks.

#include <filesystem>

#include "platform/image.h"

namespace platform {

// Un-premultiplies for the file. On failure logs why and returns false.
bool write_png(const std::filesystem::path& path, const Image& image);

}  // namespace platform
