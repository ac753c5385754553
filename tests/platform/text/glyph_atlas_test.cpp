/*
 * Bakes atlases from the shipped fonts and compares them with what the font itself reports and
 * rasterizes, so the font is the reference and the atlas is under test. The broadest test walks
 * the default codepoints and checks advances, texture coordinates and pixels against a fresh
 * bitmap. The others bake a few characters to probe the fallback glyph, the requested size and the
 * clamping of bad sizes. Atlases are built inside the tests, so none carries over from one to the
 * next.
 */
#include "platform/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "platform/log.h"
#include "tests/platform/text/font_fixture.h"

namespace platform {
namespace {

using testing::kFontRoles;
using testing::shipped_font;

bool is_power_of_two(int n) {
    // Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 48 & 47
    // is 32. Zero would pass the bit test, hence n > 0.
    return n > 0 && (n & (n - 1)) == 0;
}

TEST(GlyphAtlas, BakesEveryDefaultGlyphApartInsideThePaddedImage) {
    for (const char* role : kFontRoles) {
        SCOPED_TRACE(role);
        const Font& font = shipped_font(role);
        const int padding = 2;
        const GlyphAtlas atlas(font, {48, padding, {}});
        const Image& image = atlas.image();
        for (char32_t cp : std::u32string_view(U"AZaz09!?.,:%+\u00D7\u2022\u2026\u00E9\u00FC\u00C5"))
            EXPECT_TRUE(atlas.contains(cp));
        EXPECT_TRUE(is_power_of_two(image.width));
        EXPECT_TRUE(is_power_of_two(image.height));

        // Which glyph owns each pixel, padding included: overlaps show up as a second owner.
        std::vector<int> owner(static_cast<std::size_t>(image.width) * image.height, -1);
        int index = 0;
        for (char32_t cp : default_atlas_codepoints()) {
            SCOPED_TRACE(static_cast<unsigned>(cp));
            ASSERT_EQ(atlas.contains(cp), font.has_glyph(cp));
            if (!atlas.contains(cp)) continue;
            const GlyphAtlas::Glyph& g = atlas.glyph(cp);
            EXPECT_EQ(g.codepoint, cp);
            EXPECT_EQ(g.advance, font.advance(cp, 48));
            // A glyph without ink, such as a space, has an advance but no pixels to place or
            // compare.
            if (g.width == 0) continue;
            ASSERT_GE(g.x - padding, 0);
            ASSERT_GE(g.y - padding, 0);
            ASSERT_LE(g.x + g.width + padding, image.width);
            ASSERT_LE(g.y + g.height + padding, image.height);
            EXPECT_FLOAT_EQ(g.uv.u0 * image.width, g.x);
            EXPECT_FLOAT_EQ(g.uv.v1 * image.height, g.y + g.height);

            const GlyphBitmap bitmap = font.rasterize(cp, 48);
            EXPECT_EQ(g.offset, bitmap.offset);
            for (int y = g.y - padding; y < g.y + g.height + padding; ++y) {
                for (int x = g.x - padding; x < g.x + g.width + padding; ++x) {
                    // Padding is claimed too, so neighbouring glyphs must stand at least 2 *
                    // padding = 4 pixels apart.
                    int& o = owner[static_cast<std::size_t>(y) * image.width + x];
                    ASSERT_EQ(o, -1) << "glyphs overlap at " << x << "," << y;
                    o = index;
                    const std::uint8_t* px = image.pixel(x, y);
                    const bool inside = x >= g.x && x < g.x + g.width && y >= g.y && y < g.y + g.height;
                    const std::uint8_t expected =
                        inside ? bitmap.coverage[static_cast<std::size_t>(y - g.y) * g.width + x - g.x] : 0;
                    ASSERT_EQ(px[3], expected);
                    ASSERT_EQ(px[0], expected);  // white, premultiplied
                }
            }
            ++index;
        }
    }
}

TEST(GlyphAtlas, UnbakedCodepointsDrawAsTheReplacementGlyph) {
    const Font& font = shipped_font("title");
    const GlyphAtlas atlas(font, {32, 1, U"AB"});
    EXPECT_TRUE(atlas.contains(U'A'));
    EXPECT_FALSE(atlas.contains(U'C'));
    // U+FFFD is preferred and '?' stands in when the font lacks it. Neither is in the requested
    // "AB", so the atlas has to bake its fallback unasked.
    const char32_t replacement = font.has_glyph(U'\uFFFD') ? U'\uFFFD' : U'?';
    EXPECT_EQ(atlas.glyph(U'C').codepoint, replacement);
    EXPECT_EQ(atlas.glyph(U'\u4E00').codepoint, replacement);  // not in the font at all
    EXPECT_GT(atlas.glyph(U'C').width, 0);
}

TEST(GlyphAtlas, GlyphsAreRenderedForTheSizeAsked) {
    const Font& font = shipped_font("label");
    for (float size : {16.0f, 48.0f, 150.0f}) {
        SCOPED_TRACE(size);
        const GlyphAtlas atlas(font, {size, 1, U"H"});
        EXPECT_NEAR(atlas.glyph(U'H').height, font.metrics(size).cap_height, 1.5f);
        EXPECT_EQ(atlas.pixel_size(), size);
    }
}

TEST(GlyphAtlas, ClampsAnOutOfRangeSizeWithAWarning) {
    // NaN compares false with any number, so the two bounds below also fail if it gets through
    // unclamped.
    for (float size : {0.0f, -5.0f, NAN, 1e6f}) {
        SCOPED_TRACE(size);
        log::Capture log;
        const GlyphAtlas atlas(shipped_font("title"), {size, 1, U"8"});
        EXPECT_GE(atlas.pixel_size(), 1);
        EXPECT_LE(atlas.pixel_size(), kMaxFontPixelSize);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
}  // namespace platform
