#pragma once

#include <filesystem>
#include <iostream>

#include "platform/image.h"
#include "platform/png.h"

namespace preview {

// Writes the picture and names it on standard output; false, with a message, when it cannot.
inline bool write(const std::filesystem::path& file, const platform::Image& image) {
    if (!platform::write_png(file, image)) {
        std::cerr << "art_preview: cannot write " << file << "\n";
        return false;
    }
    std::cout << file.string() << "\n";
    return true;
}

}  // namespace preview
