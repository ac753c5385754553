#pragma once
// Places a UTF-8 string's glyphs from an atlas: lines split at '\n', kerning, alignment about an anchor.
// Pixels, y down, relative to the anchor; quads land on whole pixels so text drawn 1:1 stays crisp.

#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/text/glyph_atlas.h"

namespace platform {

enum class HAlign { left, centre, right };

// top and bottom use the line boxes (ascent, descent); middle centres the capitals, which is where the
// eye puts a label's centre; baseline puts the first line's baseline on the anchor.
enum class VAlign { top, middle, bottom, baseline };

struct TextStyle {
    HAlign align = HAlign::left;  // each line on its own
    VAlign valign = VAlign::top;
    float line_spacing = 1.0f;  // times the font's line height
    float letter_spacing = 0;   // extra pixels after each glyph but a line's last
};

struct GlyphQuad {
    Vec2 position;  // top-left
    Vec2 size;
    UvRect uv;
    friend constexpr bool operator==(const GlyphQuad&, const GlyphQuad&) = default;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;  // blank glyphs (spaces) have none
    // The lines' advance boxes: widest line by the stack of line heights; ink may stick out of it.
    Vec2 box_position;  // top-left
    Vec2 box_size;
    int line_count = 0;
};

TextLayout layout_text(const GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style = {});

}  // namespace platform
