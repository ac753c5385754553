/*
 * Checks when the glyph cache bakes and when it hands back a page it already has, using a real
 * window, renderer and font files. The single test works through one cache from top to bottom, so
 * each bake count depends on the lookups before it and a lookup added in between can shift the
 * later ones. An unchanged count or an equal page pointer stands for reuse.
 */
#include "platform/gl/glyph_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/font_files.h"
#include "platform/sdl/window.h"

namespace platform::gl {
namespace {

class GlyphCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = sdl::Window::open(
            {.title = "glyph test", .width = 64, .height = 64, .resizable = false, .vsync = false}, error);
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = Renderer::create(error);
        ASSERT_NE(renderer_, nullptr) << error;
        auto fonts = sdl::load_fonts(BLOCKFALL_TEST_FONT_DIR, error);
        ASSERT_TRUE(fonts) << error;
        atlas_ = std::make_unique<TextureAtlas>(*renderer_);
        glyphs_ = std::make_unique<GlyphCache>(*atlas_, std::move(*fonts));
    }

    // Declared in the order they are built, each resting on those before it. Destruction runs
    // backwards, so the cache goes before its atlas and the window goes last.
    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextureAtlas> atlas_;
    std::unique_ptr<GlyphCache> glyphs_;
};

TEST_F(GlyphCacheTest, BakesEachRoleAndSizeOnceAndAgainOnlyForNewCharacters) {
    const GlyphPage* score = glyphs_->find(FontRole::title, 40, "1234");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->glyphs.pixel_size(), 40);
    EXPECT_TRUE(score->glyphs.contains(U'7'));
    EXPECT_FALSE(score->glyphs.contains(U'\u00e9'));
    EXPECT_EQ(glyphs_->find(FontRole::title, 40, "5678"), score);
    EXPECT_NE(glyphs_->find(FontRole::label, 40, "5678"), score) << "another role, another atlas";
    // One bake for title and one for label; the second title lookup added none.
    EXPECT_EQ(glyphs_->bakes(), 2u);

    const GlyphPage* accented = glyphs_->find(FontRole::title, 40, "caf\u00e9");
    ASSERT_NE(accented, nullptr);
    EXPECT_TRUE(accented->glyphs.contains(U'\u00e9'));
    EXPECT_TRUE(accented->glyphs.contains(U'7')) << "ASCII stays";
    EXPECT_EQ(glyphs_->bakes(), 3u);

    // A character the font lacks draws as its replacement and is not asked for again.
    glyphs_->find(FontRole::title, 40, "\U0001F600");
    // Counted after the first request, so the test does not care whether that one baked.
    const std::uint64_t after_missing = glyphs_->bakes();
    for (int frame = 0; frame < 3; ++frame) {
        glyphs_->find(FontRole::title, 40, "\U0001F600 caf\u00e9");
        // Ending the frame between lookups shows that the missing character is remembered from one
        // frame to the next.
        glyphs_->end_frame();
    }
    EXPECT_EQ(glyphs_->bakes(), after_missing);

    // A size's first bake holds the digits, the space and the kinds of ASCII its text uses.
    const GlyphPage* play = glyphs_->find(FontRole::label, 30, "PLAY");
    ASSERT_NE(play, nullptr);
    // Q and Z are not in "PLAY": one capital brings in all of them, while small letters and
    // punctuation wait until a text uses them.
    for (const char32_t c : std::u32string(U"PLAYQZ0123456789 ")) EXPECT_TRUE(play->glyphs.contains(c));
    EXPECT_FALSE(play->glyphs.contains(U'p'));
    EXPECT_FALSE(play->glyphs.contains(U'!'));
    const std::uint64_t first_bake = glyphs_->bakes();
    EXPECT_EQ(glyphs_->find(FontRole::label, 30, "SHOP 10"), play) << "nothing new: no bake";
    // Another kind bakes again, keeping what was baked.
    const GlyphPage* mixed = glyphs_->find(FontRole::label, 30, "Quit");
    ASSERT_NE(mixed, nullptr);
    // The small letters of "Quit" cause this bake, and z comes along with them.
    EXPECT_EQ(glyphs_->bakes(), first_bake + 1);
    EXPECT_TRUE(mixed->glyphs.contains(U'P'));
    EXPECT_TRUE(mixed->glyphs.contains(U'z'));
    EXPECT_FALSE(mixed->glyphs.contains(U'{'));
    // Punctuation is the last kind left, so after this bake the page holds all 95 printable ASCII
    // characters, 0x20 to 0x7E.
    const GlyphPage* all = glyphs_->find(FontRole::label, 30, "{~}");
    ASSERT_NE(all, nullptr);
    for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(all->glyphs.contains(c)) << static_cast<char>(c);
    EXPECT_EQ(glyphs_->find(FontRole::label, 30, "Zebra: 5 {~}"), all);
    // Two bakes since the first, for "Quit" and "{~}"; the text that mixes every kind needed none.
    EXPECT_EQ(glyphs_->bakes(), first_bake + 2);

    // The glyph uv lands inside the atlas region that holds the glyph atlas.
    const GlyphPage* page = glyphs_->find(FontRole::title, 40, "8");
    // page->uv turns a rectangle within the glyph atlas into one within the shared texture atlas.
    // The bounds are inclusive because a glyph may touch the region's edge.
    const UvRect uv = page->uv(page->glyphs.glyph(U'8').uv);
    EXPECT_GE(uv.u0, page->region.uv.u0);
    EXPECT_LE(uv.u1, page->region.uv.u1);
    EXPECT_GE(uv.v0, page->region.uv.v0);
    EXPECT_LE(uv.v1, page->region.uv.v1);
}

}  // namespace
}  // namespace platform::gl
