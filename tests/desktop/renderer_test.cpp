/*
 * Draws into a real 256 x 256 window and checks the renderer by the pixels it reads back, the draw
 * calls it counts and the warnings it logs. The fixture opens the window, then creates the
 * renderer; a test begins a frame, draws, and reads the image either after end_frame or with the
 * frame still open. Positions are in pixels from the bottom left unless a test sets another view,
 * while images are stored from the top row down, and pixel_is bridges the two. ClippedDrawing cuts
 * shapes before they reach the renderer.
 */
#include "platform/gl/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/gl/clipped_drawing.h"
#include "platform/log.h"
#include "platform/sdl/window.h"

namespace platform::gl {
namespace {

constexpr int kSize = 256;

struct Rgb {
    int r, g, b;
};

// y counts up from the bottom row, as the renderer's pixel view does.
testing::AssertionResult pixel_is(const Image& image, int x, int y, Rgb want, int tolerance = 3) {
    const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
    const Rgb got{p[0], p[1], p[2]};
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is (" << got.r << ", " << got.g << ", " << got.b
           << "), expected (" << want.r << ", " << want.g << ", " << want.b << ")";
}

Image solid_image(int width, int height, Rgb colour) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(colour.r);
            p[1] = static_cast<std::uint8_t>(colour.g);
            p[2] = static_cast<std::uint8_t>(colour.b);
            p[3] = 255;
        }
    }
    return image;
}

// 4 x 4 texels in four 2 x 2 blocks, so sampling a block's centre is exact under linear filtering.
Image quadrant_image() {
    Image image(4, 4);
    const Rgb colours[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};  // [row][column]
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const Rgb c = colours[y / 2][x / 2];
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = 255;
        }
    }
    return image;
}

Quad solid(Vec2 centre, Vec2 size, Color tint) {
    return {.centre = centre, .size = size, .tint = tint};
}

// An unturned solid quad through the clipped path, which is how the passes clip.
void clipped_solid(ClippedDrawing& drawing, Texture white, Vec2 centre, Vec2 size, Color tint) {
    const Vec2 h = size * 0.5f;
    // Counter-clockwise from the bottom left: centre (32, 128) and size (56, 56) give (4, 100),
    // (60, 100), (60, 156), (4, 156).
    const Corners corners{centre - h, centre + Vec2{h.x, -h.y}, centre + h, centre + Vec2{-h.x, h.y}};
    drawing.quad(white, corners, {}, tint);
}

class RendererTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = sdl::Window::open(
            {.title = "renderer test", .width = kSize, .height = kSize, .resizable = false, .vsync = false},
            error);
        ASSERT_NE(window_, nullptr) << error;
        // The probes name exact pixels, so a display that scales the window must stop the test
        // here.
        ASSERT_EQ(window_->drawable_size(), (sdl::PixelSize{kSize, kSize}));
        renderer_ = Renderer::create(error);
        ASSERT_NE(renderer_, nullptr) << error;
    }

    void begin() {
        renderer_->begin_frame(kSize, kSize);
        renderer_->clear(kBackground);
    }

    static constexpr Color kBackground{0, 0, 0.25f, 1};
    // kBackground as bytes: 0.25 * 255 is 63.75, about 64. Change the two together.
    static constexpr Rgb kBg{0, 0, 64};

    // Members are destroyed in reverse order, so the renderer goes while the window it draws to
    // still exists; keep this order.
    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, DrawsAKnownSceneWhereItShould) {
    Renderer& r = *renderer_;
    const Texture white = r.white();
    const Texture quadrants = r.create_texture(quadrant_image());
    ASSERT_TRUE(quadrants);
    begin();

    r.draw_quad(white, solid({32, 32}, {32, 32}, {1, 0, 0, 1}));
    r.draw_quad(quadrants, {.centre = {96, 32}, .size = {32, 32}});
    // A 30 degree turn: the probe at (218, 63) is (26, 15) from the centre, 30 along the bar's
    // half-length of 40. Its mirror image (218, 33) would be hit if the turn went the other way.
    r.draw_quad(white, {.centre = {192, 48}, .size = {80, 8}, .rotation = kPi / 6, .tint = {1, 1, 1, 1}});

    ClippedDrawing clipped(r);
    // The quad spans x 4 to 60 and the clip 16 to 48, so the probes at 12 and 52 lie in the quad
    // and must still show background.
    clipped.set_clip(Rect{{16, 100}, {48, 156}});
    clipped_solid(clipped, white, {32, 128}, {56, 56}, {0, 1, 0, 1});

    const Rect outer{{80, 96}, {128, 160}};
    // The overlap is x 104 to 128, y 96 to 140. The quad spans (72, 88) to (136, 168), so (96,
    // 120) and (116, 150) are inside the quad and the outer clip, and only the inner one cuts them
    // off.
    clipped.set_clip(intersection(outer, Rect{{104, 80}, {160, 140}}));  // nested: only the overlap draws
    clipped_solid(clipped, white, {104, 128}, {64, 80}, {1, 1, 0, 1});
    clipped.set_clip(outer);
    // Spans x 73 to 103: the probe at 92 shows, the one at 76 is cut at the outer clip's left edge
    // of 80.
    clipped_solid(clipped, white, {88, 150}, {30, 30}, {0, 1, 1, 1});
    clipped.set_clip(std::nullopt);
    clipped_solid(clipped, white, {150, 128}, {12, 12}, {1, 0, 1, 1});

    // A quarter disc, counter-clockwise from +x to +y.
    std::vector<Vertex> fan;
    const Vec2 centre{208, 128};
    constexpr int kSegments = 8;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = (kPi / 2) * static_cast<float>(i) / kSegments;
        const float a1 = (kPi / 2) * static_cast<float>(i + 1) / kSegments;
        const Color orange{1, 0.5f, 0, 1};
        // draw_triangles takes separate triangles, so the centre is repeated in each. Segment i
        // ends at the angle where i + 1 starts, 11.25 degrees further on, which leaves no gaps.
        fan.push_back({centre, {0, 0}, orange});
        fan.push_back({centre + Vec2{std::cos(a0), std::sin(a0)} * 40, {0, 0}, orange});
        fan.push_back({centre + Vec2{std::cos(a1), std::sin(a1)} * 40, {0, 0}, orange});
    }
    r.draw_triangles(white, fan);

    // Premultiplied half-transparent white, over red and over the background.
    r.draw_quad(white, solid({32, 208}, {32, 32}, {1, 0, 0, 1}));
    // The tint becomes 0.5 in all four channels. Over red that gives 0.5 + 0.5 * 1 = 1 in red and
    // 0.5 in the others, (255, 128, 128); over the background, blue is 0.5 + 0.5 * 0.25 = 0.625,
    // about 160. The quads overlap from x = 32 to 48.
    r.draw_quad(white, solid({48, 208}, {32, 32}, premultiplied({1, 1, 1, 0.5f})));

    // A world view, and a clip in its units.
    r.set_view({-1, 1, -1, 1});
    // Two units across 256 pixels make 128 pixels a unit: 0.5 lands at (0.5 + 1) * 128 = 192, and
    // the quad is 32 pixels wide.
    r.draw_quad(white, solid({0.5f, 0.5f}, {0.25f, 0.25f}, {1, 1, 1, 1}));
    // The clip's left edge 0.25 is pixel 160. The quad drawn next starts at pixel 128, so the
    // probe at x = 150 is in the quad but cut off.
    clipped.set_clip(Rect{{0.25f, -1}, {1, 1}});
    clipped_solid(clipped, white, {0.5f, 0.875f}, {1, 0.0625f}, {0, 1, 0, 1});
    r.set_view({0, kSize, 0, kSize});
    r.end_frame();

    const Image image = r.read_pixels();
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    struct Probe {
        const char* what;
        int x, y;
        Rgb colour;
    };
    const Probe probes[] = {
        {"background", 4, 4, kBg},
        {"solid quad", 32, 32, {255, 0, 0}},
        {"just right of the solid quad", 50, 32, kBg},
        {"texture's top-left block at the quad's top left", 88, 40, {255, 0, 0}},
        {"texture's top-right block", 104, 40, {0, 255, 0}},
        {"texture's bottom-left block", 88, 24, {0, 0, 255}},
        {"texture's bottom-right block", 104, 24, {255, 255, 255}},
        {"bar turned counter-clockwise", 218, 63, {255, 255, 255}},
        {"bar not turned clockwise", 218, 33, kBg},
        {"inside the clip", 20, 128, {0, 255, 0}},
        {"quad left of the clip", 12, 128, kBg},
        {"quad right of the clip", 52, 128, kBg},
        {"inside both nested clips", 116, 120, {255, 255, 0}},
        {"inside the outer clip only", 96, 120, kBg},
        {"above the inner clip", 116, 150, kBg},
        {"outer clip again after a pop", 92, 150, {0, 255, 255}},
        {"quad left of the outer clip", 76, 150, kBg},
        {"unclipped after the last pop", 150, 128, {255, 0, 255}},
        {"inside the quarter disc", 228, 148, {255, 128, 0}},
        {"beside the quarter disc", 188, 148, kBg},
        {"below the quarter disc", 228, 108, kBg},
        {"half white over red", 40, 208, {255, 128, 128}},
        {"half white over the background", 60, 208, {128, 128, 160}},
        {"red alone", 22, 208, {255, 0, 0}},
        {"world-view quad", 192, 192, {255, 255, 255}},
        {"world-view clip, inside", 200, 240, {0, 255, 0}},
        {"world-view clip, outside", 150, 240, kBg},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(pixel_is(image, probe.x, probe.y, probe.colour)) << probe.what;
    }
}

TEST_F(RendererTest, WhatIsCapturedIsDrawnAgainWithTheSamePixels) {
    const Texture white = renderer_->white();
    ClippedDrawing clipped(*renderer_);
    // One texture throughout, because the captured vertices are drawn again by a single
    // draw_batched call with one texture.
    const auto draw = [&] {
        renderer_->draw_quad(white,
                             {.centre = {64, 64}, .size = {48, 40}, .rotation = 0.3f, .tint = {1, 0, 0, 1}});
        clipped.set_clip(Rect{{120, 100}, {200, 180}});
        clipped_solid(clipped, white, {150, 150}, {80, 40}, {0, 1, 0, 0.5f});  // cut into triangles
        clipped.set_clip(std::nullopt);
        const Color pink{1, 0, 1, 1};
        const Vertex triangle[] = {{{20, 200}, {}, pink}, {{90, 210}, {}, pink}, {{40, 250}, {}, pink}};
        renderer_->draw_triangles(white, triangle);
    };
    begin();
    draw();
    // Read with the frame still open, so this also needs read_pixels to include draws still
    // waiting in the batch.
    const Image direct = renderer_->read_pixels();

    std::vector<BatchVertex> kept;
    begin();
    // The renderer writes into kept until capture(nullptr), so the vector must live that long.
    renderer_->capture(&kept);
    draw();
    renderer_->capture(nullptr);
    EXPECT_TRUE(pixel_is(renderer_->read_pixels(), 64, 64, kBg)) << "captured, not drawn";
    renderer_->draw_batched(white, kept);
    EXPECT_TRUE(renderer_->read_pixels().rgba == direct.rgba) << "the pixels differ";
}

TEST_F(RendererTest, BatchesDrawsUntilTheTextureChangesOrTheBufferFills) {
    const Texture a = renderer_->create_texture(solid_image(2, 2, {255, 0, 0}));
    const Texture b = renderer_->create_texture(solid_image(2, 2, {0, 255, 0}));
    const auto quads = [](Renderer& r, Texture texture, int count) {
        for (int i = 0; i < count; ++i) r.draw_quad(texture, {.centre = {float(i % kSize), 8}});
    };
    struct Case {
        const char* what;
        std::function<void(Renderer&)> draw;
        int calls;
    };
    const Case cases[] = {
        {"nothing", [](Renderer&) {}, 0},
        {"300 quads of one texture", [&](Renderer& r) { quads(r, a, 300); }, 1},
        {"texture a, b, a",
         [&](Renderer& r) {
             quads(r, a, 2);
             quads(r, b, 2);
             quads(r, a, 2);
         },
         3},
        {"quads and triangles of one texture",
         [&](Renderer& r) {
             quads(r, a, 2);
             const Vertex v{};
             const Vertex triangle[] = {v, v, v};
             r.draw_triangles(a, triangle);
         },
         1},
        {"a view change in between",
         [&](Renderer& r) {
             quads(r, a, 2);
             // Expecting one call here means a view change must not end the batch, although the
             // quads before and after it are placed by different views.
             r.set_view({-1, 1, -1, 1});
             quads(r, a, 2);
         },
         1},
        {"a clip in between, cut on the CPU",
         [&](Renderer& r) {
             quads(r, a, 2);
             ClippedDrawing clipped(r);
             clipped.set_clip(Rect{{0, 0}, {10, 10}});
             clipped.quad(a, {Vec2{2, 2}, Vec2{20, 2}, Vec2{20, 20}, Vec2{2, 20}}, {}, {1, 1, 1, 1});
             quads(r, a, 2);
         },
         1},
        {"one more quad than the buffer holds",
         [&](Renderer& r) { quads(r, a, static_cast<int>(SpriteBatch::capacity / 6) + 1); }, 2},
        {"quads captured and drawn again, filling the buffer as they would have",
         [&](Renderer& r) {
             std::vector<BatchVertex> kept;
             r.capture(&kept);
             quads(r, a, static_cast<int>(SpriteBatch::capacity / 6) - 1);
             r.capture(nullptr);
             // Two quads plus the capacity / 6 - 1 kept ones make one more than fits, hence two
             // calls; the captured draws themselves cost none.
             quads(r, a, 2);
             r.draw_batched(a, kept);
         },
         2},
        {"triangles beyond the buffer",
         [&](Renderer& r) {
             const std::vector<Vertex> many(SpriteBatch::capacity + 3);
             r.draw_triangles(a, many);
         },
         2},
    };
    for (const Case& c : cases) {
        renderer_->begin_frame(kSize, kSize);
        c.draw(*renderer_);
        // Ends the frame before the count is read, so the last batch is counted too.
        renderer_->end_frame();
        EXPECT_EQ(renderer_->draw_calls(), c.calls) << c.what;
    }
}

TEST_F(RendererTest, UpdatedTextureShowsNewPixelsAndPendingDrawsKeepTheOld) {
    const Texture atlas = renderer_->create_texture(solid_image(1, 1, {255, 0, 0}));
    begin();
    renderer_->draw_quad(atlas, {.centre = {32, 32}, .size = {16, 16}});
    // The red quad may still be waiting in the batch: it has to be drawn with the old pixels
    // before they are replaced.
    ASSERT_TRUE(renderer_->update_texture(atlas, solid_image(1, 1, {0, 255, 0})));
    renderer_->draw_quad(atlas, {.centre = {96, 32}, .size = {16, 16}});
    ASSERT_TRUE(renderer_->update_texture(atlas, solid_image(2, 1, {0, 0, 255})));
    EXPECT_EQ(renderer_->texture_size(atlas), (TextureSize{2, 1}));
    renderer_->draw_quad(atlas, {.centre = {160, 32}, .size = {16, 16}});
    const Image image = renderer_->read_pixels();
    EXPECT_TRUE(pixel_is(image, 32, 32, {255, 0, 0}));
    EXPECT_TRUE(pixel_is(image, 96, 32, {0, 255, 0}));
    EXPECT_TRUE(pixel_is(image, 160, 32, {0, 0, 255}));
}

TEST_F(RendererTest, DestroyedOrNullTexturesDrawNothingAndWarnOnce) {
    log::Capture log;
    const Texture gone = renderer_->create_texture(solid_image(1, 1, {255, 0, 0}));
    renderer_->destroy_texture(gone);
    // Created right after the destroy, when a freed slot would be the natural one to reuse; the
    // old handle must stay dead all the same.
    const Texture reused = renderer_->create_texture(solid_image(1, 1, {0, 255, 0}));
    EXPECT_NE(gone, reused) << "a destroyed handle must not name the texture that took its place";
    EXPECT_FALSE(renderer_->create_texture(Image{})) << "an empty image makes no texture";
    EXPECT_FALSE(renderer_->update_texture(gone, solid_image(1, 1, {0, 0, 255})));
    EXPECT_EQ(renderer_->texture_size(gone), (TextureSize{}));

    begin();
    renderer_->draw_quad(gone, {.centre = {32, 32}, .size = {16, 16}});
    renderer_->draw_quad(Texture{}, {.centre = {64, 32}, .size = {16, 16}});
    renderer_->end_frame();
    EXPECT_EQ(renderer_->draw_calls(), 0);
    const Image image = renderer_->read_pixels();
    EXPECT_TRUE(pixel_is(image, 32, 32, kBg));
    EXPECT_TRUE(pixel_is(image, 64, 32, kBg));
    // Two bad draws, one with a destroyed handle and one with a null one, share a single line; the
    // refused create and update above add none.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("renderer: drawing with a null or destroyed texture draws nothing"));

    renderer_->destroy_texture(renderer_->white());  // refused: solid colours depend on it
    EXPECT_EQ(renderer_->texture_size(renderer_->white()), (TextureSize{1, 1}));
}

TEST_F(RendererTest, RefusesAViewWithNoArea) {
    log::Capture log;
    renderer_->begin_frame(kSize, kSize);
    const View before = renderer_->view();
    // The first two values are the horizontal limits; both are 1, so the width is zero.
    renderer_->set_view({1, 1, 0, 1});
    EXPECT_EQ(renderer_->view(), before);
    EXPECT_TRUE(
        log.contains("renderer: a view needs a finite, non-zero width and height; keeping the previous one"));
}

}  // namespace
}  // namespace platform::gl
