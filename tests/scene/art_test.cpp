// Paints every sprite at phone density and checks that each gives a picture of its shape with something
// in it, and that the background panels meet without a seam. scripts/preview writes them out to look at.

#include <gtest/gtest.h>

#include <vector>

#include "platform/image.h"
#include "scene/art/background_art.h"
#include "tools/preview/every_sprite.h"

namespace {

using platform::Image;
using platform::Sprite;
using preview::every_sprite;
using preview::Painting;

// Soft pictures (a shadow, a glow) never reach full cover, but something must show.
bool shows_something(const Image& img) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] >= 64) return true;
    return false;
}

TEST(Art, EverySpritePaintsAPictureOfItsShapeWithSomethingInIt) {
    for (const Painting& p : every_sprite()) {
        SCOPED_TRACE(p.sprite->name);
        ASSERT_TRUE(p.sprite->paint);
        const Image img = p.sprite->paint(p.pixels_per_unit);
        ASSERT_FALSE(img.empty());
        // Soft pictures paint at a fraction of the density, but never at another shape or above it.
        const float full_width = p.sprite->size.x * p.pixels_per_unit;
        EXPECT_LE(img.width, full_width + 1);
        EXPECT_NEAR(static_cast<float>(img.height) / static_cast<float>(img.width),
                    p.sprite->size.y / p.sprite->size.x, 2.0f / static_cast<float>(img.width));
        EXPECT_TRUE(shows_something(img));
    }
}

TEST(Art, BackgroundPanelsMeetWithoutASeam) {
    const std::vector<Sprite> panels = scene::make_background_art();
    constexpr float kSmall = 48;  // pixels per unit: the whole descent on one sheet
    const Image* above = nullptr;
    std::vector<Image> pictures;
    for (const Sprite& s : panels) pictures.push_back(s->paint(kSmall));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Image& img = pictures[i];
        if (above) {
            // The middle of the last row above and of the first row here: the same colour, near enough.
            const std::uint8_t* a = above->pixel(above->width / 2, above->height - 1);
            const std::uint8_t* b = img.pixel(img.width / 2, 0);
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(a[ch], b[ch], 6) << "between panels " << i - 1 << " and " << i;
        }
        above = &img;
    }
}

}  // namespace
