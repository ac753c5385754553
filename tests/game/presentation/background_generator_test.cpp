/*
 * Moves a camera down past two stacked panels and checks how they are recycled: when the camera
 * reaches the lower panel, the upper one drops below it and takes the next picture. Backdrop
 * builds the scene and names the pictures "0", "1" and so on, so a test can read what is on show
 * as a short string. look_at places the camera and then steps the scene, and the swap is visible
 * after that step. Swaps are counted from the log, so the Capture must exist before the camera
 * moves.
 */
#include "game/presentation/background_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "tests/platform/scene_fixture.h"

namespace {

constexpr float kPanel = 10;  // a panel's height: panel 1 hangs at -10

struct Backdrop {
    explicit Backdrop(int pictures = 5) {
        platform::Scene::Build build(scene);
        // The generator is never handed this camera; it is given only the panels and the pictures.
        camera = &scene.create("camera");
        camera->add<platform::Camera>();
        platform::Object& holder = scene.create("background");
        generator = &holder.add<BackgroundGenerator>();
        for (int i = 0; i < 2; ++i) {
            platform::Object& panel = scene.create("panel" + std::to_string(i), &holder);
            panel.set_local_position({0, -kPanel * static_cast<float>(i), 0});
            panel.add<platform::SpriteRenderer>();
            generator->Background_List[static_cast<std::size_t>(i)] = panel.handle();
        }
        for (int i = 0; i < pictures; ++i) {
            auto art = std::make_shared<platform::SpriteArt>();
            art->name = std::to_string(i);
            generator->Background_Sprite.push_back(art);
        }
        // The scene shows the first two pictures from the start.
        for (int i = 0; i < 2; ++i)
            panel(i).get<platform::SpriteRenderer>()->sprite = generator->Background_Sprite[i];
    }
    platform::Object& panel(int i) const { return *generator->Background_List[static_cast<std::size_t>(i)]; }
    std::string picture(int i) const { return panel(i).get<platform::SpriteRenderer>()->sprite->name; }
    // The camera at y for a frame.
    void look_at(float y) {
        camera->set_position({0, y, 0});
        scene.step(platform::testing::kFrame);
    }
    // Pictures from the top panel down.
    std::string top_to_bottom() const {
        return panel(0).position().y > panel(1).position().y ? picture(0) + picture(1)
                                                             : picture(1) + picture(0);
    }

    platform::Scene scene;
    platform::Object* camera = nullptr;
    BackgroundGenerator* generator = nullptr;
};

int swaps(const platform::log::Capture& log) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [](const auto& l) { return l.text == "Swap Background"; }));
}

TEST(BackgroundGenerator, ADescentShowsEveryPictureInOrderThenStopsSwapping) {
    Backdrop b(5);
    b.scene.step(platform::testing::kFrame);
    platform::log::Capture log;
    std::string seen = b.top_to_bottom();
    for (float y = 0; y > -100; y -= 0.25f) {
        b.look_at(y);
        const std::string now = b.top_to_bottom();
        // back() is the lower panel's picture and each name is one digit, so a change there adds
        // exactly one picture to the initial "01".
        if (now.back() != seen.back()) seen += now.back();
        // The camera is always over a panel: never past the lower one's middle by more than a step.
        const float lowest = std::min(b.panel(0).position().y, b.panel(1).position().y);
        // After the third swap no picture is left and the camera runs on below the last panel, so
        // the bound is checked only until then. The 0.26 is one step of 0.25 plus room for
        // rounding.
        if (swaps(log) < 3) {
            EXPECT_GT(y, lowest - kPanel / 2 - 0.26f) << y;
        }
    }
    EXPECT_EQ(seen, "01234");
    EXPECT_EQ(swaps(log), 3);
    EXPECT_EQ(b.generator->BackgroundCount, 5);
}

TEST(BackgroundGenerator, ACameraExactlyAtTheLowerPanelSwaps) {
    Backdrop b;
    b.look_at(-kPanel + 0.001f);
    EXPECT_FLOAT_EQ(b.panel(0).position().y, 0);
    b.look_at(-kPanel);
    // The upper panel moves by two heights, from 0 to -20, and so lands one height below panel 1
    // at -10.
    EXPECT_FLOAT_EQ(b.panel(0).position().y, -2 * kPanel);
    EXPECT_EQ(b.picture(0), "2");
}

TEST(BackgroundGenerator, AResetStartsTheListAgainAndHidingLeavesThePanelsReadyAtTheirStart) {
    Backdrop b;
    b.scene.step(platform::testing::kFrame);
    // Three swaps use up pictures 2, 3 and 4 and leave the panels at -40 and -30, so the reset has
    // both places and pictures to restore.
    for (float y : {-10.0f, -20.0f, -30.0f}) b.look_at(y);
    b.generator->resetBackground();
    EXPECT_EQ(b.top_to_bottom(), "01");
    b.look_at(-10);
    EXPECT_EQ(b.picture(0), "2") << "the next swap shows picture 2";

    // The swap just made left panel 0 at -20 with picture 2, so the values below can come only
    // from this call. They hold at once, without a step.
    b.generator->HideAndReset();
    EXPECT_FALSE(b.panel(0).active_self());
    EXPECT_FALSE(b.panel(1).active_self());
    EXPECT_FLOAT_EQ(b.panel(0).position().y, 0);
    EXPECT_FLOAT_EQ(b.panel(1).position().y, -kPanel);
    EXPECT_EQ(b.picture(0) + b.picture(1), "01");
}

}  // namespace
