#pragma once
// A CPU-side picture: 8-bit RGBA, premultiplied alpha, rows top to bottom.

#include <cstdint>
#include <vector>

namespace platform {

// Texture coordinates of a picture; (0, 0) is its top-left corner.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    friend constexpr bool operator==(UvRect, UvRect) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

}  // namespace platform
