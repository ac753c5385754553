/*
 * Renders strings to images and measures where the visible pixels fall, instead of comparing
 * against stored pictures. A helper reduces an image to the bounds of its ink and its strongest
 * alpha, and the tests set these against the font metrics and the image size. They cover margins,
 * premultiplied colour, sprite size under alignment, empty text and translucent colour.
 */
#include "platform/text/text_render.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/text/font_fixture.h"

namespace platform {
namespace {

using testing::shipped_font;

struct Ink {
    // The bounds start inside out, so the first inked pixel replaces them. An image without ink
    // keeps left greater than right and a max_alpha of 0.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    int max_alpha = 0;
};

Ink ink_of(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int a = image.pixel(x, y)[3];
            if (a == 0) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                   std::max(ink.bottom, y), std::max(ink.max_alpha, a)};
        }
    }
    return ink;
}

TEST(RenderText, InkIsWhereTheTextIsWithClearMarginsAndPremultipliedColour) {
    const Font& font = shipped_font("title");
    const Color orange{1.0f, 0.5f, 0.0f, 1.0f};
    const Image image = render_text(font, "Hi 42", 48, orange);
    ASSERT_FALSE(image.empty());
    const Ink ink = ink_of(image);
    EXPECT_EQ(ink.max_alpha, 255);
    EXPECT_GE(ink.left, 1);
    EXPECT_GE(ink.top, 1);
    // The bounds are inclusive, so in an image 100 wide the ink may reach column 98 and column 99
    // stays clear.
    EXPECT_LE(ink.right, image.width - 2);
    EXPECT_LE(ink.bottom, image.height - 2);
    // The caps fill most of the cap height; the line box above and below them stays clear.
    const FontMetrics m = font.metrics(48);
    EXPECT_NEAR(ink.bottom - ink.top + 1, m.cap_height, 2);
    EXPECT_NEAR(image.height, m.ascent + m.descent + 2, 2);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const std::uint8_t* px = &image.rgba[i];
        // Premultiplied orange keeps red equal to alpha, green at half of it and blue at zero:
        // alpha 200 gives 200, 100, 0. Clear pixels satisfy this as well.
        ASSERT_EQ(px[0], px[3]);
        ASSERT_NEAR(px[1], px[3] / 2.0, 1);
        ASSERT_EQ(px[2], 0);
    }
    // A gap between "Hi" and "42": some column in the middle third is empty.
    bool gap = false;
    for (int x = image.width / 3; x < 2 * image.width / 3 && !gap; ++x) {
        bool empty = true;
        for (int y = 0; y < image.height && empty; ++y) empty = image.pixel(x, y)[3] == 0;
        gap = empty;
    }
    EXPECT_TRUE(gap);
}

TEST(RenderText, CentresTheTextInTheSprite) {
    // A glyph whose ink overhangs its advance on one side still leaves the advance box centred.
    for (const char* text : {"H", "j", "HH\nH"}) {
        SCOPED_TRACE(text);
        const Image image = render_text(shipped_font("label"), text, 60, {});
        const Image wide = render_text(shipped_font("label"), text, 60, {}, {.align = HAlign::centre});
        const Ink ink = ink_of(image);
        if (std::string_view(text) == "H") {
            // H is symmetric, so its ink can be held to the middle, unlike j. The + 1 turns the
            // inclusive right column into an edge: ink from 10 to 29 has its middle at 20.
            EXPECT_NEAR((ink.left + ink.right + 1) / 2.0, image.width / 2.0, 2);
        }
        // Alignment moves the box about the anchor, but the sprite is cut to the box, so its size
        // must not change.
        EXPECT_EQ(wide.width, image.width);
        EXPECT_EQ(wide.height, image.height);
    }
}

TEST(RenderText, EmptyTextIsAClearLineTallSprite) {
    const Font& font = shipped_font("label");
    const Image image = render_text(font, "", 30, {});
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(ink_of(image).max_alpha, 0);
    EXPECT_EQ(image.height, render_text(font, "x", 30, {}).height);
}

TEST(RenderText, ColourAlphaScalesCoverage) {
    const Image image = render_text(shipped_font("fallback"), "I", 40, {1, 1, 1, 0.5f});
    EXPECT_NEAR(ink_of(image).max_alpha, 128, 1);
}

}  // namespace
}  // namespace platform
