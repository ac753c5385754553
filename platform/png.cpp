/*
 * Turns a premultiplied RGBA image into a PNG file. The pixels are checked, converted to straight
 * alpha, encoded into memory and only then written, so an image that fails to encode never touches
 * the path.
 */
#include "platform/png.h"

#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"

// Static linkage keeps the implementation private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool write_png(const std::filesystem::path& path, const Image& image) {
    const std::string name = path.string();
    // Widened before multiplying, so large dimensions are not computed in int.
    const std::size_t bytes = image.empty() ? 0 : static_cast<std::size_t>(image.width) * image.height * 4;
    if (bytes == 0 || image.rgba.size() != bytes) {
        log::error("write_png: " + name + ": the image is empty or its size does not match its pixels");
        return false;
    }
    std::vector<std::uint8_t> straight(image.rgba.size());
    for (std::size_t i = 0; i < bytes; i += 4) {
        const unsigned a = image.rgba[i + 3];
        // Divides by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
        // channel above its alpha is capped at 255, and alpha 0 gives black instead of dividing by
        // zero.
        for (std::size_t c = 0; c < 3; ++c)
            straight[i + c] = static_cast<std::uint8_t>(
                a == 0 ? 0 : std::min(255u, (image.rgba[i + c] * 255u + a / 2) / a));
        straight[i + 3] = static_cast<std::uint8_t>(a);
    }
    std::vector<std::uint8_t> encoded;
    // Appends, so the encoder may hand over its output in several pieces.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    if (!stbi_write_png_to_func(append, &encoded, image.width, image.height, 4, straight.data(),
                                image.width * 4)) {
        log::error("write_png: " + name + ": could not encode the image");
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // Closing flushes the buffer, so the test below also catches errors that appear only then.
    file.close();
    if (!file) {
        log::error("write_png: " + name + ": could not write the file");
        return false;
    }
    return true;
}

}  // namespace platform
