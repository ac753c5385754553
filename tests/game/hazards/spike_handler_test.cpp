/*
 * Checks the spike's three kinds of movement: steady descent in world space, short pushes up and
 * the return to its resting point in local space. SpikeScene stores a difficulty, builds the save
 * system and the spike, and exposes both heights. Most cases step one frame first, because the
 * resting point is taken by then, and only afterwards place the spike somewhere else. Glides run
 * in frame ticks, so a test calls a method, advances time and reads the height.
 */
#include "game/hazards/spike_handler.h"

#include <gtest/gtest.h>

#include "game/persistence/save_system.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "tests/platform/scene_fixture.h"

namespace {

using platform::testing::advance;
using platform::testing::kFrame;

// A spike resting at local (0, 0, 0) under a parent moved and scaled, so parent space and world differ.
struct SpikeScene {
    explicit SpikeScene(int difficulty = 0, bool with_save = true) {
        // Stored before the spike exists, because it picks its speed from the difficulty as it
        // starts up.
        store.set_int("DIFFICULTY", difficulty);
        platform::Scene::Build build(scene);
        if (with_save) scene.create("save").add<Save_system>();
        parent = &scene.create("spike holder");
        parent->set_local_position({0, 4, 0});
        // With a vertical scale of 2, a descent of 0.2 in the world is only 0.1 in local units, so
        // mixing up the two spaces shows in the numbers.
        parent->set_local_scale({1, 2, 1});
        spike = &scene.create("spike", parent).add<Spike_Handler>();
    }
    ~SpikeScene() {
        // The published instances outlive a scene and the first one published stays, so they are
        // cleared to let the next scene publish its own.
        Save_system::instance.reset();
        Spike_Handler::instance.reset();
    }
    float local_y() const { return spike->object().local_position().y; }
    float world_y() const { return spike->object().position().y; }

    // Declared before the scene, which keeps a pointer to it and must be destroyed first.
    platform::PrefStore store;
    platform::Scene scene{platform::SceneSettings{.prefs = &store}};
    platform::Object* parent = nullptr;
    Spike_Handler* spike = nullptr;
};

TEST(SpikeHandler, DescendsInWorldSpaceAtTheDifficultysSpeedInScaledTime) {
    struct Case {
        int difficulty;
        float speed;
    };
    // A stored value with no speed of its own, such as 9, gets the speed of difficulty 0.
    const Case cases[] = {{0, 0.1f}, {1, 0.125f}, {2, 0.15f}, {3, 0.2f}, {9, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        SpikeScene s(c.difficulty);
        EXPECT_FLOAT_EQ(s.spike->Speed, c.speed);
        s.scene.step(kFrame);
        s.spike->move = true;
        const float start = s.world_y();
        advance(s.scene, 1);
        EXPECT_NEAR(start - s.world_y(), c.speed, 1e-4f);
        s.scene.time().time_scale = 2;
        advance(s.scene, 1);
        // One second at normal scale and one at double scale make three seconds of descent: at
        // speed 0.2 the spike is 0.6 below its start.
        EXPECT_NEAR(start - s.world_y(), 3 * c.speed, 1e-4f);
        s.scene.time().time_scale = 0;
        const float paused = s.world_y();
        advance(s.scene, 1);
        EXPECT_EQ(s.world_y(), paused);
    }
}

TEST(SpikeHandler, WithoutTheSaveSystemTheSpeedStaysAsSet) {
    SpikeScene s(3, false);
    // The store holds 3, which would give 0.2, but without the save system it is not applied.
    EXPECT_FLOAT_EQ(s.spike->Speed, 0.1f);
}

TEST(SpikeHandler, KnockedOutBlockPushesTheSpikeUpOverHalfASecond) {
    SpikeScene s;
    s.scene.step(kFrame);
    s.spike->object().set_local_position({0.5f, -1, 0});
    s.spike->SpikeBounceBack();
    advance(s.scene, 0.25f);
    // A push raises the spike by 0.05 in local units over half a second, so halfway it has gone
    // from -1 to about -0.975.
    EXPECT_NEAR(s.local_y(), -0.975f, 0.002f);
    advance(s.scene, 0.3f);
    EXPECT_FLOAT_EQ(s.local_y(), -0.95f);
    EXPECT_FLOAT_EQ(s.spike->object().local_position().x, 0.5f);
}

TEST(SpikeHandler, SpikeWithinOnePushOfItsRestIsNotPushed) {
    // A push is made only if it ends below the rest. From -0.05 it would end exactly at 0 and from
    // -0.03 at 0.02, so neither starts.
    for (float y : {-0.05f, -0.03f, 0.0f}) {
        SCOPED_TRACE(y);
        SpikeScene s;
        s.scene.step(kFrame);
        s.spike->object().set_local_position({0, y, 0});
        s.spike->SpikeBounceBack();
        advance(s.scene, 0.6f);
        EXPECT_FLOAT_EQ(s.local_y(), y);
    }
}

TEST(SpikeHandler, PushesStartedCloseTogetherRunSideBySide) {
    SpikeScene s;
    s.scene.step(kFrame);
    s.spike->object().set_local_position({0, -1, 0});
    s.spike->SpikeBounceBack();
    advance(s.scene, 0.2f);
    const float second_start = s.local_y();
    s.spike->SpikeBounceBack();
    advance(s.scene, 0.7f);
    EXPECT_GT(second_start, -1.0f);
    // The second push starts near -0.98 and ends 0.05 above that. The two do not add up to -0.9:
    // the push that finishes last decides the height.
    EXPECT_FLOAT_EQ(s.local_y(), second_start + 0.05f);
}

TEST(SpikeHandler, TouchGlidesHomeWhileStillDescending) {
    SpikeScene s;
    s.scene.step(kFrame);
    s.spike->move = true;
    s.spike->object().set_local_position({0, -1, 0});
    s.spike->ResetSpikeToOrigin(true);
    advance(s.scene, 0.25f);
    EXPECT_GT(s.local_y(), -0.6f);
    EXPECT_LT(s.local_y(), -0.4f);
    advance(s.scene, 0.26f);
    // Descent here is 0.1 in the world, or 0.05 local, per second, so the tolerance of 0.002
    // allows about 0.04 seconds of it after the glide ends.
    EXPECT_NEAR(s.local_y(), 0, 0.002f) << "home, less a frame or two of descent";
    EXPECT_TRUE(s.spike->move);
}

TEST(SpikeHandler, StoppedSpikeIsPutHomeAtOnceAndDescendsAgain) {
    SpikeScene s;
    s.scene.step(kFrame);
    s.spike->move = true;
    advance(s.scene, 1);
    s.spike->move = false;
    const float stopped = s.local_y();
    advance(s.scene, 1);
    EXPECT_EQ(s.local_y(), stopped);
    s.spike->ResetSpikeToOrigin(false);
    // Read without a frame in between, so the jump must happen inside the call.
    EXPECT_EQ(s.local_y(), 0);
    EXPECT_TRUE(s.spike->move);
}

// A run restarted while a push or a glide home runs: the old glide must not drag the spike off its rest.
TEST(SpikeHandler, AJumpHomeEndsTheGlidesAlreadyRunning) {
    for (bool glide_home : {false, true}) {
        SCOPED_TRACE(glide_home ? "glide home" : "push");
        SpikeScene s;
        s.scene.step(kFrame);
        s.spike->object().set_local_position({0, -1, 0});
        if (glide_home)
            s.spike->ResetSpikeToOrigin(true);
        else
            s.spike->SpikeBounceBack();
        advance(s.scene, 0.1f);
        s.spike->ResetSpikeToOrigin(false);
        s.spike->move = false;  // only the glides may move it now
        // Longer than the 0.4 seconds a glide would still have to run, so one that had survived
        // the jump would show.
        advance(s.scene, 0.6f);
        EXPECT_EQ(s.local_y(), 0);
    }
}

TEST(SpikeHandler, HiddenSpikeRestsAndTakesTheDifficultyStoredWhenShownAgain) {
    SpikeScene s;
    s.scene.step(kFrame);
    s.spike->object().set_local_position({0, -2, 0});
    s.spike->HideSpike();
    EXPECT_FALSE(s.spike->object().active_self());
    EXPECT_EQ(s.local_y(), 0);
    EXPECT_TRUE(s.spike->move);
    // Although move is on, an inactive spike gets no ticks and stays at its rest.
    advance(s.scene, 1);
    EXPECT_EQ(s.local_y(), 0);
    s.store.set_int("DIFFICULTY", 3);
    s.spike->object().set_active(true);
    EXPECT_FLOAT_EQ(s.spike->Speed, 0.2f);
    advance(s.scene, 1);
    // Shown again, it descends from world height 4 at the newly stored speed, reaching 3.8 after a
    // second.
    EXPECT_NEAR(s.world_y(), 4 - 0.2f, 1e-4f);
}

TEST(SpikeHandler, RestingPointIsTakenBeforeTheFirstFrameTick) {
    SpikeScene s;
    // No frame has run yet, so this placement becomes the resting point, while the later one at 1
    // does not.
    s.spike->object().set_local_position({0, 3, 0});
    s.scene.step(kFrame);
    s.spike->object().set_local_position({0, 1, 0});
    s.spike->ResetSpikeToOrigin(false);
    EXPECT_EQ(s.local_y(), 3);
}

TEST(SpikeHandler, FirstSpikePublishedStays) {
    SpikeScene s;
    s.scene.create("second").add<Spike_Handler>();
    EXPECT_EQ(Spike_Handler::instance.get(), s.spike);
}

}  // namespace
