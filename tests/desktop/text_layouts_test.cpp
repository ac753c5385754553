/*
 * Checks when a cached text layout is reused and when it is made again, on a real window,
 * renderer, atlas and glyph cache. A test finds a baked glyph page for a font role and size,
 * passes it with a request to TextLayouts, and reads layouts_made() to tell a reuse from a new
 * layout. The quads are also compared with a direct layout_text call, so a stale layout can't pass
 * on the count alone.
 */
#include "platform/gl/text_layouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/font_files.h"
#include "platform/sdl/window.h"

namespace platform::gl {
namespace {

class TextLayoutsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = sdl::Window::open(
            {.title = "text test", .width = 64, .height = 64, .resizable = false, .vsync = false}, error);
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = Renderer::create(error);
        ASSERT_NE(renderer_, nullptr) << error;
        auto fonts = sdl::load_fonts(BLOCKFALL_TEST_FONT_DIR, error);
        ASSERT_TRUE(fonts) << error;
        atlas_ = std::make_unique<TextureAtlas>(*renderer_);
        glyphs_ = std::make_unique<GlyphCache>(*atlas_, std::move(*fonts));
    }

    // The order matters because members are destroyed in reverse: the glyph cache goes before the
    // atlas it was built on, the atlas before its renderer, and the renderer while the window is
    // still open.
    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<TextureAtlas> atlas_;
    std::unique_ptr<GlyphCache> glyphs_;
};

constexpr HandleId kLabel{3, 1};
constexpr HandleId kOtherLabel{4, 1};

TEST_F(TextLayoutsTest, ALabelIsLaidOutAgainOnlyWhenWhatItShowsChanges) {
    const TextLayouts::Request base{kLabel, FontRole::title, 40, "SCORE 120", HAlign::centre, VAlign::middle};
    struct Case {
        const char* what;
        void (*change)(TextLayouts::Request&);
        bool again;
    };
    const Case cases[] = {
        {"nothing", [](TextLayouts::Request&) {}, false},
        {"the text", [](TextLayouts::Request& r) { r.text = "SCORE 121"; }, true},
        {"the horizontal alignment", [](TextLayouts::Request& r) { r.align = HAlign::left; }, true},
        {"the vertical alignment", [](TextLayouts::Request& r) { r.valign = VAlign::top; }, true},
        {"another label", [](TextLayouts::Request& r) { r.label = kOtherLabel; }, true},
    };
    for (const Case& c : cases) {
        // A new cache for each case, so nothing laid out for an earlier case can be found again.
        TextLayouts texts;
        const GlyphPage* page = glyphs_->find(FontRole::title, 40, "SCORE");
        ASSERT_NE(page, nullptr);
        texts.get(*page, base);
        TextLayouts::Request next = base;
        c.change(next);
        // Read after the base request was laid out, so the difference counts the second get alone:
        // 0 for a reuse, 1 for a new layout.
        const std::uint64_t before = texts.layouts_made();
        const TextLayout& layout = texts.get(*page, next).layout;
        EXPECT_EQ(texts.layouts_made() - before, c.again ? 1u : 0u) << c.what;
        const TextLayout fresh =
            layout_text(page->glyphs, next.text, {.align = next.align, .valign = next.valign});
        EXPECT_EQ(layout.quads, fresh.quads) << c.what;
        EXPECT_EQ(layout.box_position, fresh.box_position) << c.what;
    }
}

TEST_F(TextLayoutsTest, ABakedAgainPageOrAnUndrawnFrameStartsTheLabelAfresh) {
    TextLayouts texts;
    const TextLayouts::Request label{kLabel, FontRole::label, 32, "caf\u00e9 12", HAlign::left, VAlign::top};
    const GlyphPage* ascii = glyphs_->find(FontRole::label, 32, "12");
    ASSERT_NE(ascii, nullptr);
    texts.get(*ascii, label);
    // The label was asked for in this frame, so it must survive the frame's end and be found by
    // the next get.
    texts.end_frame();
    texts.get(*ascii, label);
    EXPECT_EQ(texts.layouts_made(), 1u) << "drawn every frame, laid out once";

    // The accent bakes the page again: uvs of the old page would point at the wrong glyphs.
    const GlyphPage* rebaked = glyphs_->find(FontRole::label, 32, label.text);
    ASSERT_NE(rebaked, nullptr);
    ASSERT_NE(rebaked->serial, ascii->serial);
    const TextLayout& layout = texts.get(*rebaked, label).layout;
    EXPECT_EQ(texts.layouts_made(), 2u);
    EXPECT_EQ(layout.quads, layout_text(rebaked->glyphs, label.text, {.valign = VAlign::top}).quads);

    // This ends the frame that drew the label, which keeps it. The next call ends a frame without
    // a get, which drops it, so the same request raises the count from 2 to 3.
    texts.end_frame();
    texts.end_frame();  // a frame that did not draw it
    texts.get(*rebaked, label);
    EXPECT_EQ(texts.layouts_made(), 3u);
}

}  // namespace
}  // namespace platform::gl
