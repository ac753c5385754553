#pragma once
// One font at one pixel size baked into a single texture-ready image. Ask for the size already multiplied
// by the screen's scale: glyphs are rendered for exactly that size and stay crisp when drawn 1:1.

#include <string>
#include <unordered_map>

#include "platform/image.h"
#include "platform/text/font.h"

namespace platform {

// Printable ASCII, the Latin-1 letters and signs (× among them), and • … – — ‘ ’ “ ” € ♥ ★.
std::u32string default_atlas_codepoints();

struct GlyphAtlasConfig {
    float pixel_size = 32;
    int padding = 1;            // clear pixels around each glyph so filtering never picks up a neighbour
    std::u32string codepoints;  // empty: default_atlas_codepoints()
};

class GlyphAtlas final {
  public:
    struct Glyph {
        char32_t codepoint = 0;
        int x = 0, y = 0;           // top-left of the coverage in the image
        int width = 0, height = 0;  // zero for blank glyphs such as the space
        Vec2 offset;                // top-left relative to the pen on the baseline, y down, whole pixels
        float advance = 0;
        UvRect uv{0, 0, 0, 0};  // none for blank glyphs
    };

    // Codepoints the font lacks are left out and draw as the replacement glyph.
    GlyphAtlas(Font font, const GlyphAtlasConfig& config = {});

    // White glyphs with coverage as premultiplied alpha; power-of-two sides.
    const Image& image() const { return image_; }
    const Font& font() const { return font_; }
    float pixel_size() const { return pixel_size_; }
    const FontMetrics& metrics() const { return metrics_; }

    bool contains(char32_t codepoint) const { return glyphs_.contains(codepoint); }
    // The replacement glyph (U+FFFD, or '?' when the font has none) for anything not baked.
    const Glyph& glyph(char32_t codepoint) const;
    float kerning(char32_t left, char32_t right) const { return font_.kerning(left, right, pixel_size_); }

  private:
    Font font_;
    float pixel_size_;
    FontMetrics metrics_;
    Image image_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    char32_t replacement_ = U'?';
};

}  // namespace platform
