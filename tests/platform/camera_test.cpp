/*
 * Checks how a camera maps between screen pixels and world positions, and which camera a scene
 * treats as its main one. The mapping tests size the scene's Screen first, place the camera's
 * object, then compare screen_to_world with world_to_screen or with worked-out edges. The view
 * reaches 5 world units above and below the centre, and its width follows from the window's shape.
 */
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/screen.h"

namespace platform {
namespace {

TEST(Camera, ScreenAndWorldRoundTripOnEveryAspect) {
    // Some pixels lie outside the smaller screens, such as (540, 960) on 1x1, so the mapping must
    // go on past the edges without clamping.
    const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2520}, {1536, 2048}, {720, 1280}, {1, 1}};
    const Vec2 pixels[] = {{0, 0}, {12.5f, 1900}, {540, 960}, {1079, 3}};
    for (auto [w, h] : screens) {
        Scene scene;
        scene.system<Screen>().set_size(w, h);
        Object& eye = scene.create("Main Camera");
        // Off-centre in x and y, so a mapping that left out the camera's position in one direction
        // would not come back to the same pixel.
        eye.set_position({2, -30, -10});
        const Camera& camera = eye.add<Camera>();
        for (Vec2 p : pixels) {
            const Vec3 world = camera.screen_to_world(p);
            EXPECT_EQ(world.z, 0);
            const Vec2 back = camera.world_to_screen(world);
            EXPECT_NEAR(back.x, p.x, 1e-3f) << w << "x" << h;
            EXPECT_NEAR(back.y, p.y, 1e-3f) << w << "x" << h;
        }
    }
}

TEST(Camera, ShowsHalfHeightAboveAndBelowItsCentre) {
    struct Case {
        int width, height;
        float half_width;
    };
    // Half the width is 5 * width / height, so 1536x2048 gives 5 * 0.75 = 3.75.
    const Case cases[] = {
        {1080, 1920, 5 * 1080 / 1920.0f}, {1080, 2520, 5 * 1080 / 2520.0f}, {1536, 2048, 3.75f}};
    for (const Case& c : cases) {
        Scene scene;
        scene.system<Screen>().set_size(c.width, c.height);
        Object& eye = scene.create("Main Camera");
        eye.set_position({1, 20, -10});
        const Camera& camera = eye.add<Camera>();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_FLOAT_EQ(camera.half_width(), c.half_width);
        const Vec3 centre = camera.screen_to_world({w / 2, h / 2});
        EXPECT_FLOAT_EQ(centre.x, 1);
        EXPECT_FLOAT_EQ(centre.y, 20);
        const Vec3 top_right = camera.screen_to_world({w, h});
        EXPECT_FLOAT_EQ(top_right.x, 1 + c.half_width);
        EXPECT_FLOAT_EQ(top_right.y, 25);
        const Vec3 bottom_left = camera.screen_to_world({0, 0});
        EXPECT_FLOAT_EQ(bottom_left.y, 15);
    }
}

TEST(Camera, MainCameraIsTheFirstLiveOneMarkedMain) {
    Scene scene;
    EXPECT_EQ(Camera::main_camera(scene), nullptr);
    Camera& minimap = scene.create("minimap").add<Camera>();
    // The earliest camera is unmarked, so picking by creation order alone would give the wrong
    // answer.
    minimap.main = false;
    Camera& first = scene.create("first").add<Camera>();
    Camera& second = scene.create("second").add<Camera>();
    EXPECT_EQ(Camera::main_camera(scene), &first);

    first.object().set_active(false);
    EXPECT_EQ(Camera::main_camera(scene), &second);
    scene.remove(second.object());
    // The step lets the removal finish before the lookup; after it only the inactive camera and
    // the unmarked one remain, and neither counts.
    scene.step(1.0f / 60);
    EXPECT_EQ(Camera::main_camera(scene), nullptr);
}

}  // namespace
}  // namespace platform
