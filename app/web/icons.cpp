// Paints the page's icons with the game's own art: three slabs of the column on the sky, the top one
// showing its swipe chevron; one drawn to be shown as it is, one to be cut to a launcher's shape.
// Run at build time: blockfall_icons OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/png.h"
#include "scene/art/block_art.h"
#include "scene/art/painter.h"

namespace {

using platform::Color;
using platform::Image;

// Source over destination, both premultiplied; the source tinted (a multiply, as the renderer does).
void draw_over(Image& target, const Image& picture, int left, int top, Color tint) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int tx = left + x;
            const int ty = top + y;
            // Pixels that fall outside the target are skipped, so a picture may hang over an edge
            // or start at a negative position.
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            const std::uint8_t* s = picture.pixel(x, y);
            std::uint8_t* d = target.pixel(tx, ty);
            const float alpha = s[3] / 255.0f * tint.a;
            const float channels[3] = {tint.r, tint.g, tint.b};
            for (int c = 0; c < 3; ++c) {
                // The source colour already carries its own alpha, so only the tint's alpha is
                // multiplied in. With a white opaque tint, a source channel of 128 at alpha 128
                // over 100 gives 128 + 100 * 0.498 = 177.8, stored as 178.
                const float value = s[c] * channels[c] * tint.a + d[c] * (1 - alpha);
                d[c] = static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            }
            d[3] =
                static_cast<std::uint8_t>(std::clamp(alpha * 255 + d[3] * (1 - alpha) + 0.5f, 0.0f, 255.0f));
        }
    }
}

Image sky(int size) {
    const Color top = scene::hex(0x5aaef0);
    const Color bottom = scene::hex(0x3b3574);
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        // Dividing by size - 1 makes the last row exactly the bottom colour. The size must be at
        // least 2, or this is 0 / 0.
        const Color c = platform::lerp(top, bottom, static_cast<float>(y) / static_cast<float>(size - 1));
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(c.r * 255 + 0.5f);
            p[1] = static_cast<std::uint8_t>(c.g * 255 + 0.5f);
            p[2] = static_cast<std::uint8_t>(c.b * 255 + 0.5f);
            // Full alpha makes the premultiplied and plain colours the same, so the sky can be a
            // target for draw_over as it is.
            p[3] = 255;
        }
    }
    return image;
}

// Three slabs of the column, the top one showing its swipe chevron, centred on the image and scaled
// by k: at k = 1 the slabs are as wide as the image.
void draw_column(Image& image, const scene::BlockArt& art, float k) {
    const int size = image.width;
    const float pixels_per_unit = k * static_cast<float>(size) / scene::kBlockSize.x;
    const Image body = art.body->paint(pixels_per_unit);
    const Image chevron = art.chevron_left->paint(pixels_per_unit);
    const std::vector<Color> palette = scene::block_palette();
    const int left = (size - body.width) / 2;
    const int rows = 3;
    const int top = (size - rows * body.height) / 2;
    for (int row = rows - 1; row >= 0; --row) {
        const Color tint = palette[static_cast<std::size_t>(row) % palette.size()];
        draw_over(image, body, left, top + row * body.height, tint);
    }
    const int face = static_cast<int>(scene::kBlockFaceY * pixels_per_unit);
    draw_over(image, chevron, (size - chevron.width) / 2, top + (body.height - chevron.height) / 2 - face,
              Color{1, 1, 1, 1});
}

// The column's width and height at k = 1, as fractions of the image's side.
platform::Vec2 column_extent() {
    return {1, 3 * scene::kBlockSize.y / scene::kBlockSize.x};
}

// For a launcher that shows the picture as it is: a rounded tile of sky with the column large on it,
// transparent outside the tile.
Image any_icon(int size, const scene::BlockArt& art) {
    Image image = sky(size);
    const float radius = 0.22f * static_cast<float>(size);
    const float half = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance outside the rounded square, for a one-pixel soft edge.
            const float dx = std::max(std::abs(static_cast<float>(x) + 0.5f - half) - (half - radius), 0.0f);
            const float dy = std::max(std::abs(static_cast<float>(y) + 0.5f - half) - (half - radius), 0.0f);
            const float cover = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            std::uint8_t* p = image.pixel(x, y);
            for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(p[c] * cover + 0.5f);
        }
    }
    draw_column(image, art, 0.74f);
    return image;
}

// For a launcher that cuts its own shape out of the picture (a circle, a squircle): sky to every
// edge, and the whole column within the central circle that every such shape keeps (four fifths of
// the side across), with a margin.
Image maskable_icon(int size, const scene::BlockArt& art) {
    Image image = sky(size);
    const platform::Vec2 extent = column_extent();
    const float safe_radius = 0.4f * 0.92f;
    draw_column(image, art, safe_radius / std::hypot(extent.x / 2, extent.y / 2));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: blockfall_icons OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const scene::BlockArt art = scene::make_block_art();
    // The page's own icon (a tab, a bookmark, a home screen that rounds it itself) is the full-bleed one.
    const bool written = platform::write_png(out / "icon-192.png", maskable_icon(192, art)) &&
                         platform::write_png(out / "icon-512.png", any_icon(512, art)) &&
                         platform::write_png(out / "icon-maskable-512.png", maskable_icon(512, art));
    if (!written) return 1;
    return 0;
}
