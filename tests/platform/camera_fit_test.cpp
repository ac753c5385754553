#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace platform {
namespace {

// The game is laid out for 9:16; min_half_width keeps its width in view on any window shape.
TEST(CameraFit, KeepsTheMinimumWidthInViewAndNeverShowsLessHeight) {
    struct Case {
        int width, height;
        float half_width, half_height;
    };
    constexpr float kGameHalfWidth = 5 * 9 / 16.0f;
    const Case cases[] = {
        {1080, 1920, kGameHalfWidth, 5},                   // the shape it was made for
        {1080, 2340, kGameHalfWidth, 5 * 2340 / 1920.0f},  // a tall phone: more height, same width
        {960, 540, 5 * 960 / 540.0f, 5},                   // a landscape window: height kept, more width
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.system<Screen>().set_size(c.width, c.height);
        Camera& camera = scene.create("Main Camera").add<Camera>();
        camera.min_half_width = kGameHalfWidth;
        EXPECT_FLOAT_EQ(camera.half_width(), c.half_width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(camera.visible_half_height(), c.half_height) << c.width << "x" << c.height;
        // Touches map through the same view that is drawn.
        const Vec3 corner =
            camera.screen_to_world({static_cast<float>(c.width), static_cast<float>(c.height)});
        EXPECT_FLOAT_EQ(corner.x, c.half_width);
        EXPECT_FLOAT_EQ(corner.y, c.half_height);
    }
}

}  // namespace
}  // namespace platform
