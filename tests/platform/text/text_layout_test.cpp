/*
 * Lays out short strings with shipped fonts and checks the resulting box, line count and glyph
 * quads. The expected values come from the atlas's own metrics, advances and kerning, or from a
 * second layout of related text, so the tests do not depend on the exact shapes in a font.
 * Coordinates are relative to the anchor at (0, 0), with y growing downwards. Quads follow the
 * text in order and characters without ink get none, which is why the tests can pick a letter by
 * index.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/text/font_fixture.h"

namespace platform {
namespace {

using testing::kFontRoles;
using testing::shipped_font;

class TextLayoutTest : public ::testing::Test {
  protected:
    // Bakes the atlas for a role on first use and finds it again by name later. Adding a role may
    // move the vector's elements, so a returned reference holds only until a new role is asked
    // for. The tests finish with one role before they start the next.
    const GlyphAtlas& atlas(const char* role = "title") {
        for (auto& [name, a] : atlases_) {
            if (name == role) return a;
        }
        return atlases_.emplace_back(role, GlyphAtlas(shipped_font(role), {40, 1, {}})).second;
    }
    float width(std::string_view text, const char* role = "title") {
        return layout_text(atlas(role), text).box_size.x;
    }

  private:
    std::vector<std::pair<std::string, GlyphAtlas>> atlases_;
};

TEST_F(TextLayoutTest, NumbersOfEqualLengthHaveEqualWidthAndDigitSlots) {
    for (const char* role : kFontRoles) {
        SCOPED_TRACE(role);
        EXPECT_EQ(width("111", role), width("888", role));
        EXPECT_EQ(width("1017", role), width("9999", role));
        // Whatever follows a changing digit stays put.
        const auto a = layout_text(atlas(role), "10 pts"), b = layout_text(atlas(role), "17 pts");
        // Six characters give five quads because the space draws nothing. Quads 2 to 4 are
        // therefore "pts", the part that must not move when 0 turns into 7.
        ASSERT_EQ(a.quads.size(), 5u);
        ASSERT_EQ(b.quads.size(), 5u);
        for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(a.quads[i], b.quads[i]);
    }
}

TEST_F(TextLayoutTest, KerningTightensPairs) {
    for (const char* role : kFontRoles) {
        SCOPED_TRACE(role);
        const GlyphAtlas& a = atlas(role);
        const float kern = a.kerning(U'A', U'V');
        if (kern == 0) GTEST_SKIP() << role << " has no kerning for AV";
        const float sum = a.glyph(U'A').advance + a.glyph(U'V').advance;
        EXPECT_NEAR(width("AV", role), sum + kern, 0.01f);
        // Guards against a kerning value that is applied but too small to see, or that pushes the
        // pair apart: it must pull the letters together by more than one pixel.
        EXPECT_LT(width("AV", role), sum - 1);
    }
}

TEST_F(TextLayoutTest, AlignsEachLineAboutTheAnchor) {
    const float w = width("Best");
    const struct {
        HAlign align;
        // The box edge is rounded to a whole pixel, with halves going away from zero: a width of
        // 81 centred gives -40.5, which becomes -41.
        float box_left;
    } cases[] = {{HAlign::left, 0}, {HAlign::centre, std::round(-w / 2)}, {HAlign::right, std::round(-w)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        const TextLayout one = layout_text(atlas(), "Best", {.align = c.align});
        EXPECT_EQ(one.box_position.x, c.box_left);
        EXPECT_EQ(one.box_size.x, w);

        // The short line moves by the width difference scaled by how far the alignment pulls.
        const TextLayout two = layout_text(atlas(), "Best\nBe", {.align = c.align});
        const float pull = c.align == HAlign::left ? 0 : c.align == HAlign::centre ? 0.5f : 1;
        // "Best" fills quads 0 to 3, so quad 4 starts the second line. Both lines begin with B, so
        // the blank space beside the glyph cancels out. With widths of 80 and 40 the shift would
        // be 0, 20 or 40 for left, centre and right.
        const float shift = two.quads[4].position.x - two.quads[0].position.x;
        EXPECT_NEAR(shift, (w - width("Be")) * pull, 1);
        EXPECT_NEAR(two.box_size.x, w, 1);
    }
}

TEST_F(TextLayoutTest, PutsTheAnchorOnTheLineBoxOrTheCapitals) {
    const FontMetrics& m = atlas().metrics();
    for (const char* text : {"HEH", "HEH\nHEH"}) {
        SCOPED_TRACE(text);
        for (VAlign v : {VAlign::top, VAlign::middle, VAlign::bottom, VAlign::baseline}) {
            SCOPED_TRACE(static_cast<int>(v));
            const TextLayout t = layout_text(atlas(), text, {.valign = v});
            const float top = t.box_position.y, bottom = top + t.box_size.y;
            // H and E have flat tops and bottoms, so the first and last quads mark the capitals of
            // the whole block, over one line or two.
            const float caps_top = t.quads.front().position.y;
            const float caps_bottom = t.quads.back().position.y + t.quads.back().size.y;
            switch (v) {
                case VAlign::top:
                    EXPECT_NEAR(top, 0, 1);
                    break;
                case VAlign::bottom:
                    EXPECT_NEAR(bottom, 0, 1);
                    break;
                case VAlign::middle:
                    // The two edges sum to zero when the capitals are centred on the anchor. The
                    // tolerance is 2 because both edges may be rounded.
                    EXPECT_NEAR(caps_top + caps_bottom, 0, 2);
                    break;
                case VAlign::baseline:
                    // The anchor is the baseline of the first line, so the box starts one ascent
                    // above it however many lines follow.
                    EXPECT_NEAR(top, -m.ascent, 1);
                    break;
            }
        }
    }
}

TEST_F(TextLayoutTest, StacksLinesByTheLineHeightTimesSpacing) {
    const FontMetrics& m = atlas().metrics();
    const float one_line = m.ascent + m.descent;
    for (float spacing : {1.0f, 1.5f}) {
        SCOPED_TRACE(spacing);
        const struct {
            const char* text;
            int lines;
        } cases[] = {{"", 1}, {"Go", 1}, {"Go\non", 2}, {"a\nb\nc", 3}, {"end\n", 2}, {"\n\n", 3}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            const TextLayout t = layout_text(atlas(), c.text, {.line_spacing = spacing});
            EXPECT_EQ(t.line_count, c.lines);
            // Spacing stretches only the steps between lines, so a single line ignores it. Three
            // lines at 1.5 are one line box plus 2 * 1.5 = 3 line heights. A trailing newline
            // opens another line, and empty text still has one.
            EXPECT_NEAR(t.box_size.y, one_line + (c.lines - 1) * m.line_height() * spacing, 1);
        }
    }
    const TextLayout t = layout_text(atlas(), "H\nH");
    EXPECT_NEAR(t.quads[1].position.y - t.quads[0].position.y, m.line_height(), 1);
}

TEST_F(TextLayoutTest, BadUtf8KeepsTheValidTextAround) {
    const TextLayout good = layout_text(atlas(), "abcd");
    // FF cannot start a character, C3 lacks its continuation byte, and E2 82 is cut off by the end
    // of the text, which makes three replacements. The literal is split so that the letter c is
    // not read as part of the hex escape before it.
    const TextLayout bad = layout_text(atlas(),
                                       "ab\xFF\xC3"
                                       "cd\xE2\x82");
    const auto replacement = atlas().glyph(U'\uFFFD');
    ASSERT_EQ(bad.quads.size(), 7u);  // a b ? ? c d ?
    EXPECT_EQ(bad.quads[0], good.quads[0]);
    EXPECT_EQ(bad.quads[1], good.quads[1]);
    EXPECT_EQ(bad.quads[2].uv, replacement.uv);
    EXPECT_EQ(bad.quads[3].uv, replacement.uv);
    // Only the texture coordinates are compared from here on, because the replacement glyphs push
    // c and d to the right.
    EXPECT_EQ(bad.quads[4].uv, good.quads[2].uv);
    EXPECT_EQ(bad.quads[5].uv, good.quads[3].uv);
}

TEST_F(TextLayoutTest, LetterSpacingWidensBetweenGlyphsOnly) {
    const TextLayout t = layout_text(atlas(), "HHH", {.letter_spacing = 5});
    // Three glyphs have two gaps, so 2 * 5 = 10 is added and nothing trails the last glyph.
    EXPECT_EQ(t.box_size.x, width("HHH") + 10);
}

TEST_F(TextLayoutTest, QuadsLandOnWholePixels) {
    for (HAlign h : {HAlign::left, HAlign::centre, HAlign::right}) {
        for (VAlign v : {VAlign::top, VAlign::middle, VAlign::bottom}) {
            // The fractional spacings, 1.2 and 0.5, would leave glyphs between pixels if positions
            // were not rounded.
            const TextLayout t =
                layout_text(atlas("label"), "Tap to play\nWave 12 \u00D7 3", {h, v, 1.2f, 0.5f});
            for (const GlyphQuad& q : t.quads) {
                EXPECT_EQ(q.position.x, std::round(q.position.x));
                EXPECT_EQ(q.position.y, std::round(q.position.y));
            }
        }
    }
}

}  // namespace
}  // namespace platform
