// Paints the page's home-screen icons with the game's own art: three slabs of the column on the sky,
// the top one showing its swipe chevron. Run at build time: blockfall_icons OUTPUT_DIR
#include <algorithm>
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

Image icon(int size, const scene::BlockArt& art) {
    Image image = sky(size);
    // The slabs fill the middle of the square, inside the safe zone of a round (maskable) icon.
    const float pixels_per_unit = 0.62f * static_cast<float>(size) / scene::kBlockSize.x;
    // At this scale kBlockSize.x spans 62% of the icon, about 119 of 192 pixels.
    const Image body = art.body->paint(pixels_per_unit);
    const Image chevron = art.chevron_left->paint(pixels_per_unit);
    const std::vector<Color> palette = scene::block_palette();
    const int left = (size - body.width) / 2;
    const int rows = 3;
    // Centres the stack, then lowers it by a quarter of a slab. With size 192 and a body 40 high
    // this is 36 + 10 = 46, so the rows start at 46, 86 and 126.
    const int top = (size - rows * body.height) / 2 + body.height / 4;
    for (int row = rows - 1; row >= 0; --row) {
        // Row 0 is the top slab and takes the first colour; the remainder wraps round a palette
        // shorter than three, which must not be empty.
        const Color tint = palette[static_cast<std::size_t>(row) % palette.size()];
        draw_over(image, body, left, top + row * body.height, tint);
    }
    const int face = static_cast<int>(scene::kBlockFaceY * pixels_per_unit);
    // Centred on the top slab's picture, then shifted by the face offset; subtracting moves it up,
    // as y grows downwards. The white tint keeps the art's own colours.
    draw_over(image, chevron, (size - chevron.width) / 2, top + (body.height - chevron.height) / 2 - face,
              Color{1, 1, 1, 1});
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
    // With an error code this reports failure without throwing; the exit status depends on
    // write_png below.
    std::filesystem::create_directories(out, ec);
    const scene::BlockArt art = scene::make_block_art();
    // The art is painted afresh at each size, not scaled from one picture. The first failed write
    // ends the run with 1.
    for (int size : {192, 512}) {
        if (!platform::write_png(out / ("icon-" + std::to_string(size) + ".png"), icon(size, art))) return 1;
    }
    return 0;
}
