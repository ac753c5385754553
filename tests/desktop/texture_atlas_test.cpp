/*
 * Checks how rectangles are packed into an area and how pictures are placed on atlas pages. The
 * packer tests need no window, while the atlas tests open one and create a renderer, because they
 * ask for real texture sizes and read texels back. Most of them use small 128-texel pages, so a
 * handful of pictures is enough to fill a page, spill onto the next or outgrow one. Which texture
 * a region names tells whether pictures share a page.
 */
#include "platform/gl/texture_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend_rules.h"
#include "platform/gl/shelf_packer.h"
#include "platform/sdl/window.h"

namespace platform::gl {
namespace {

struct Box {
    int x, y, w, h;
};

// The comparisons are strict, so boxes that only touch don't overlap: with a at x 0 and width 20
// and b at x 20, 20 < 20 fails.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShelfPacker, PlacesRectanglesInsideWithoutOverlapUntilFull) {
    ShelfPacker packer(64, 64);
    std::vector<Box> placed;
    const int sizes[][2] = {{20, 10}, {20, 12}, {30, 10}, {64, 8}, {10, 30}, {5, 5}, {40, 9}, {12, 11}};
    // One round of the sizes covers 2069 texels and four cover 8276, twice the 4096 of the area,
    // so some inserts have to be refused.
    for (int round = 0; round < 4; ++round) {
        for (const auto& size : sizes) {
            const auto at = packer.insert(size[0], size[1]);
            if (!at) continue;
            const Box box{at->x, at->y, size[0], size[1]};
            EXPECT_GE(box.x, 0);
            EXPECT_GE(box.y, 0);
            EXPECT_LE(box.x + box.w, 64);
            EXPECT_LE(box.y + box.h, 64);
            for (const Box& other : placed) EXPECT_FALSE(overlap(box, other)) << box.x << "," << box.y;
            placed.push_back(box);
        }
    }
    // Guards against a packer that refuses nearly everything, which would pass the overlap checks
    // with nothing to compare.
    EXPECT_GT(placed.size(), 10u);
    EXPECT_FALSE(packer.insert(65, 1)) << "wider than the area";
    EXPECT_FALSE(packer.insert(0, 4));
    packer.clear();
    // A rectangle as large as the area fits only if nothing placed earlier still takes room.
    const auto fresh = packer.insert(64, 64);
    ASSERT_TRUE(fresh) << "a cleared packer has the whole area";
    EXPECT_EQ(fresh->x, 0);
    EXPECT_EQ(fresh->y, 0);
}

// Fills every byte, alpha included, with one value, for tests where only the size of the picture
// matters.
Image solid(int width, int height) {
    Image image(width, height);
    std::fill(image.rgba.begin(), image.rgba.end(), std::uint8_t{200});
    return image;
}

class TextureAtlasTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = sdl::Window::open(
            {.title = "atlas test", .width = 64, .height = 64, .resizable = false, .vsync = false}, error);
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = Renderer::create(error);
        ASSERT_NE(renderer_, nullptr) << error;
    }

    // Declared before the renderer so that it is destroyed after it, while the GL context is still
    // there.
    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(TextureAtlasTest, SpillsOntoNewPagesAndGivesRoomBackOnRelease) {
    TextureAtlas atlas(*renderer_, 128);
    ASSERT_EQ(atlas.page_size(), 128);
    EXPECT_EQ(atlas.texture_count(), 1u) << "the white block's page";
    const Texture first_page = atlas.white().texture;

    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 12; ++i) {  // 62 x 62 with their borders: four to a page
        auto region = atlas.add(solid(60, 60));
        ASSERT_TRUE(region);
        // The uv span times the page side gives texels: 60 for the picture alone, where 62 would
        // mean that the border had been counted in.
        EXPECT_NEAR((region->uv.u1 - region->uv.u0) * 128, 60, 1e-3f) << "the uv excludes the border";
        regions.push_back(*region);
    }
    const std::size_t pages = atlas.texture_count();
    // Twelve pictures at four to a page fill three pages, and the white block already takes room
    // on the first, so a fourth is expected.
    EXPECT_GE(pages, 4u);
    EXPECT_NE(regions.back().texture, first_page);

    // With every picture released, the next one must find room on a page that exists, so the
    // texture count stays the same.
    for (const AtlasRegion& r : regions) atlas.release(r);
    auto again = atlas.add(solid(60, 60));
    ASSERT_TRUE(again);
    EXPECT_EQ(atlas.texture_count(), pages) << "emptied pages are kept and filled again";

    auto big = atlas.add(solid(200, 20));
    ASSERT_TRUE(big) << "larger than a page: a texture of its own";
    // One texel of border on each side makes 200 x 20 into 202 x 22, and the texture is exactly
    // that size rather than a page's.
    EXPECT_EQ(renderer_->texture_size(big->texture), (TextureSize{202, 22}));
    atlas.release(*big);
    // The region still holds the old texture handle after the release. The renderer answers with
    // an empty size for it, which shows that the texture itself was deleted.
    EXPECT_EQ(renderer_->texture_size(big->texture), (TextureSize{})) << "its texture is gone with it";

    EXPECT_FALSE(atlas.add(Image{})) << "an empty picture takes no room";
    EXPECT_EQ(renderer_->texture_size(atlas.white().texture), (TextureSize{128, 128}))
        << "the white page stays";
}

TEST_F(TextureAtlasTest, APictureIsPlacedWithABorderRepeatingItsEdge) {
    TextureAtlas atlas(*renderer_, 128);
    Image picture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* texel = picture.pixel(x, y);
            // Red carries the column and green the row, so each texel is unique and a misplaced
            // one shows: the texel at 2, 1 is 12, 21, 30, 255.
            texel[0] = static_cast<std::uint8_t>(10 + x), texel[1] = static_cast<std::uint8_t>(20 + y);
            texel[2] = 30, texel[3] = 255;
        }
    const auto region = atlas.add(picture);
    ASSERT_TRUE(region);
    // The page is the texture bound last, by the upload.
    GLint page = 0;
    // Must come before anything else binds a texture, since the atlas region gives no GL name to
    // read from.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &page);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Attaching the page to a framebuffer lets glReadPixels fetch its texels.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(page), 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // The uv marks the picture's own corner, so one texel less is the corner of the border.
    // Rounding comes first because the product may land just below a whole number, which a plain
    // cast would cut to the texel before.
    const int left = static_cast<int>(std::lround(region->uv.u0 * 128)) - 1;
    const int top = static_cast<int>(std::lround(region->uv.v0 * 128)) - 1;
    // The 3 x 2 picture with its border is 5 x 4 texels of 4 bytes. A row is 20 bytes, a multiple
    // of GL's default pack alignment of 4, so no padding comes between rows.
    std::vector<std::uint8_t> texels(5 * 4 * 4);
    glReadPixels(left, top, 5, 4, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t* got = &texels[static_cast<std::size_t>(y * 5 + x) * 4];
            // Shifts from bordered to picture coordinates and clamps to the nearest edge texel.
            // Columns 0 to 4 read picture columns 0, 0, 1, 2, 2, so the corner at 4, 3 must repeat
            // the texel at 2, 1.
            const std::uint8_t* want = picture.pixel(std::clamp(x - 1, 0, 2), std::clamp(y - 1, 0, 1));
            EXPECT_EQ(std::vector<std::uint8_t>(got, got + 4), std::vector<std::uint8_t>(want, want + 4))
                << "texel " << x << "," << y << " of the bordered picture";
        }
}

TEST(AtlasPageFor, GrowsWithTheScreenFromASmallPageToAPhonesLargestStride) {
    struct Case {
        // The side is the expected page side, which stops at 4096. A screen beyond what such a
        // page serves still gets 4096 but is expected not to be held, as with 1440 x 3200.
        int width, height, side;
        bool holds;
    };
    for (const Case& c :
         {Case{64, 64, 1024, true}, Case{360, 640, 1024, true}, Case{540, 960, 2048, true},
          Case{1080, 1920, 4096, true}, Case{1920, 1080, 4096, true}, Case{1440, 3200, 4096, false},
          Case{2160, 3840, 4096, false}, Case{16384, 16384, 4096, false}}) {
        EXPECT_EQ(atlas_page_for(c.width, c.height), c.side) << c.width << "x" << c.height;
        EXPECT_EQ(atlas_page_holds(c.width, c.height), c.holds) << c.width << "x" << c.height;
    }
}

TEST_F(TextureAtlasTest, UsesShareAPageUnlessTheScreenOutgrowsOne) {
    // Both screens used below call for a page side of 4096, as the AtlasPageFor cases show.
    if (renderer_->max_texture_size() < 4096) GTEST_SKIP() << "this GL has no 4096-texel textures";
    for (const bool outgrown : {false, true}) {
        TextureAtlas atlas(*renderer_, 128);
        // Both branches lead to the same page side; they differ in whether one page holds the
        // screen, which decides between shared and separate pages. The screen is fitted before any
        // picture is added.
        if (outgrown)
            atlas.fit_screen(2160, 3840);
        else
            atlas.fit_screen(1080, 1920);
        const auto backdrop = atlas.add(solid(40, 40), AtlasUse::backdrop);
        const auto world = atlas.add(solid(20, 20), AtlasUse::world);
        const auto more_world = atlas.add(solid(20, 20), AtlasUse::world);
        const auto screen = atlas.add(solid(20, 20), AtlasUse::screen);
        ASSERT_TRUE(backdrop && world && more_world && screen);
        EXPECT_EQ(world->texture, more_world->texture) << "one use's pictures share its page";
        // True in both rounds: even when the uses are kept apart, screen pictures join the page
        // that already has the white block.
        EXPECT_EQ(screen->texture, atlas.white().texture) << "the white block is the screen's";
        if (outgrown) {
            EXPECT_NE(backdrop->texture, world->texture);
            EXPECT_NE(world->texture, screen->texture);
            EXPECT_NE(backdrop->texture, screen->texture);
        } else {
            EXPECT_EQ(backdrop->texture, world->texture);
            EXPECT_EQ(world->texture, screen->texture);
        }
    }
}

TEST_F(TextureAtlasTest, ARaisedPageSizeTakesTheNextPageOnly) {
    TextureAtlas atlas(*renderer_, 128);
    atlas.raise_page_size(256);
    // Asks for less than the current size, which must change nothing.
    atlas.raise_page_size(64);
    EXPECT_EQ(atlas.page_size(), 256) << "never lowered";
    EXPECT_EQ(renderer_->texture_size(atlas.white().texture), (TextureSize{128, 128}))
        << "the open page stays";
    // With its border the picture is 202 x 202: too large for the open 128 page, but it fits a new
    // one of 256. The size check below would see 202 x 202 if it had been given its own texture.
    auto large = atlas.add(solid(200, 200));
    ASSERT_TRUE(large);
    EXPECT_EQ(renderer_->texture_size(large->texture), (TextureSize{256, 256}))
        << "a page, not a texture of its own";
}

}  // namespace
}  // namespace platform::gl
