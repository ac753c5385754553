/*
 * Draws a string into a new image by baking a small atlas of its characters, laying the text out
 * and copying the glyphs across on the CPU. The image is sized from the layout's advance box plus
 * margins measured from the quads, so the copy loops need no clipping. Coverage is gathered in a
 * separate buffer first, and colour is applied in one last pass over the whole image.
 */
#include "platform/text/text_render.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/text/glyph_atlas.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

std::uint8_t to_byte(float v) {
    // Rounds to the nearest step instead of cutting off, so 0.5, which is 127.5 of 255, becomes
    // 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

Image render_text(const Font& font, std::string_view utf8, float pixel_size, Color color,
                  const TextStyle& style) {
    // An atlas of just this text's characters; no padding needed since it is only read here.
    std::u32string used;
    std::unordered_set<char32_t> seen;
    for (char32_t cp : decode_utf8(utf8)) {
        if (seen.insert(cp).second) used.push_back(cp);
    }
    if (used.empty()) used.push_back(U' ');  // an empty list would bake the default set
    const GlyphAtlas atlas(font, {pixel_size, 0, used});
    TextStyle top_left = style;
    // The image is fitted around the text wherever it lies, so the vertical anchor is fixed to one
    // value.
    top_left.valign = VAlign::top;
    const TextLayout layout = layout_text(atlas, utf8, top_left);

    // Whole-pixel box around the advance box; quads already sit on whole pixels.
    const float left = std::floor(layout.box_position.x), top = std::floor(layout.box_position.y);
    const float right = std::ceil(layout.box_position.x + layout.box_size.x);
    const float bottom = std::ceil(layout.box_position.y + layout.box_size.y);
    float margin_x = 0, margin_y = 0;
    for (const GlyphQuad& q : layout.quads) {
        // Measures how far ink passes the box on either side and keeps the larger. Ink 3 pixels
        // past the right edge gives a margin of 3, and with the clear pixel both sides get 4.
        margin_x = std::max({margin_x, left - q.position.x, q.position.x + q.size.x - right});
        margin_y = std::max({margin_y, top - q.position.y, q.position.y + q.size.y - bottom});
    }
    const int mx = static_cast<int>(margin_x) + 1, my = static_cast<int>(margin_y) + 1;
    Image image(static_cast<int>(right - left) + 2 * mx, static_cast<int>(bottom - top) + 2 * my);

    // Coverage first, taking the larger where kerned glyphs' boxes overlap, then colour.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(image.width) * image.height, 0);
    const Image& glyphs = atlas.image();
    // Maps layout coordinates to image pixels. With left at -10 and a margin of 2 the origin is
    // 12, so a quad at x = -10 lands in column 2.
    const int origin_x = mx - static_cast<int>(left), origin_y = my - static_cast<int>(top);
    for (const GlyphQuad& q : layout.quads) {
        // Exact: the atlas has power-of-two sides.
        const int src_x = static_cast<int>(std::lround(q.uv.u0 * glyphs.width));
        const int src_y = static_cast<int>(std::lround(q.uv.v0 * glyphs.height));
        const int dst_x = origin_x + static_cast<int>(q.position.x),
                  dst_y = origin_y + static_cast<int>(q.position.y);
        for (int row = 0; row < static_cast<int>(q.size.y); ++row) {
            for (int col = 0; col < static_cast<int>(q.size.x); ++col) {
                std::uint8_t& c = coverage[static_cast<std::size_t>(dst_y + row) * image.width + dst_x + col];
                // The atlas holds coverage in all four channels, so reading alpha is enough.
                // Taking the maximum keeps a later glyph's empty corner from erasing its
                // neighbour's ink.
                c = std::max(c, glyphs.pixel(src_x + col, src_y + row)[3]);
            }
        }
    }
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        // The colour's alpha scales the coverage, and the product multiplies each channel: opaque
        // red at coverage 51 has a = 0.2 and is stored as 51, 0, 0, 51.
        const float a = alpha * coverage[i] / 255.0f;
        std::uint8_t* px = &image.rgba[i * 4];
        px[0] = to_byte(color.r * a);
        px[1] = to_byte(color.g * a);
        px[2] = to_byte(color.b * a);
        px[3] = to_byte(a);
    }
    return image;
}

}  // namespace platform
