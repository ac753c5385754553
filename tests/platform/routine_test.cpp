/*
 * Tests coroutine routines started by a Behaviour and resumed as the scene is stepped by hand.
 * Waiter counts its steps and notes when it finishes, and the tests compare that with the number
 * of frames or seconds advanced. The rest covers what ends a routine early: deactivating the
 * object or an ancestor, doing so from inside the routine, and removing the object.
 */
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "scene_fixture.h"

namespace platform {
namespace {

using testing::advance;
using testing::kFrame;

class Waiter final : public Behaviour {
  public:
    // Counted before each wait, so it shows how often a routine has been entered or resumed into
    // another pass. All routines of one Waiter share it.
    int steps = 0;
    bool finished = false;
    double finished_at = -1;

    void run_scaled(float seconds) { start_routine(Scaled(seconds)); }
    void run_real(float seconds) { start_routine(Real(seconds)); }
    void run_frames(int count) { start_routine(Frames(count)); }

  private:
    Routine Scaled(float seconds) {
        ++steps;
        co_await wait_seconds(seconds);
        finish();
    }
    Routine Real(float seconds) {
        ++steps;
        co_await wait_real_seconds(seconds);
        finish();
    }
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++steps;
            // Frames(2) counts one step inside the starting call and one in the next frame, then
            // finishes in the frame after that.
            co_await next_frame();
        }
        finish();
    }
    void finish() {
        finished = true;
        // Unscaled time, so waits under different time scales can be compared in real seconds.
        finished_at = scene().time().unscaled_time;
    }
};

TEST(Routine, FirstStepRunsInsideTheCallEvenOnADisabledBehaviour) {
    Scene scene;
    auto& w = scene.create("o").add<Waiter>();
    // Disabling the behaviour does not stop its routines; an inactive object does, as later tests
    // show.
    w.set_enabled(false);
    w.run_frames(3);
    EXPECT_EQ(w.steps, 1);
    scene.step(kFrame);
    EXPECT_EQ(w.steps, 2);
}

TEST(Routine, NextFrameNeverResumesInTheFrameThatStartedTheWait) {
    Scene scene;
    auto& w = scene.create("o").add<Waiter>();
    w.run_frames(2);
    EXPECT_EQ(w.steps, 1);
    scene.step(kFrame);
    EXPECT_EQ(w.steps, 2);
    scene.step(kFrame);
    EXPECT_TRUE(w.finished);
}

struct ScaleCase {
    float time_scale;
    bool real_time;
    double expected_seconds;  // real seconds until a 1-second wait ends; <0: never within 3 s
};

class RoutineWaits : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineWaits, OneSecondWaitEndsAfter) {
    const ScaleCase c = GetParam();
    Scene scene;
    scene.time().time_scale = c.time_scale;
    auto& w = scene.create("o").add<Waiter>();
    c.real_time ? w.run_real(1.0f) : w.run_scaled(1.0f);
    // 180 frames of 1/60 s, enough for the slowest finite case, which needs 2 s at scale 0.5.
    advance(scene, 3.0f);
    if (c.expected_seconds < 0) {
        EXPECT_FALSE(w.finished);
    } else {
        ASSERT_TRUE(w.finished);
        // A wait can end only on a frame, so up to one and a half frames (25 ms) of difference is
        // accepted.
        EXPECT_NEAR(w.finished_at, c.expected_seconds, 1.5 * kFrame);
    }
}

// Scaled waits take 1 / time_scale real seconds, so scale 2 ends after 0.5 s and scale 0 does not
// end. Real waits ignore the scale.
INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineWaits,
                         ::testing::Values(ScaleCase{1, false, 1.0}, ScaleCase{2, false, 0.5},
                                           ScaleCase{0, false, -1}, ScaleCase{0.5f, false, 2.0},
                                           ScaleCase{0, true, 1.0}, ScaleCase{2, true, 1.0}));

TEST(Routine, EndsWhenItsObjectIsDeactivatedThroughAnAncestorAndDoesNotComeBack) {
    Scene scene;
    Object& parent = scene.create("parent");
    auto& w = scene.create("child", &parent).add<Waiter>();
    w.run_frames(100);
    scene.step(kFrame);
    EXPECT_EQ(w.steps, 2);
    parent.set_active(false);
    // Checked without a step in between: the routine ends during set_active itself.
    EXPECT_EQ(scene.routines().running(), 0u);
    parent.set_active(true);
    advance(scene, 0.5f);
    EXPECT_EQ(w.steps, 2);
}

TEST(Routine, StartingOnAnInactiveObjectRunsNothing) {
    Scene scene;
    Object& o = scene.create("o");
    auto& w = o.add<Waiter>();
    o.set_active(false);
    w.run_frames(1);
    EXPECT_EQ(w.steps, 0);
}

// A routine that deactivates its own object must end cleanly at that point.
class SelfStopper final : public Behaviour {
  public:
    int after_stop = 0;
    void go() { start_routine(Run()); }

  private:
    Routine Run() {
        co_await next_frame();
        // Called while this coroutine is running. Execution goes on to the next co_await, and the
        // line after that must not be reached.
        object().set_active(false);
        co_await next_frame();
        ++after_stop;
    }
};

TEST(Routine, DeactivatingItsOwnObjectEndsTheRunningRoutine) {
    Scene scene;
    auto& s = scene.create("o").add<SelfStopper>();
    s.go();
    advance(scene, 0.2f);
    // Reactivating shows that the routine was ended and not merely paused.
    s.object().set_active(true);
    advance(scene, 0.2f);
    EXPECT_EQ(s.after_stop, 0);
    EXPECT_EQ(scene.routines().running(), 0u);
}

TEST(Routine, ManyRunAtOnceAndEndOnRemoval) {
    Scene scene;
    Object& o = scene.create("o");
    auto& w = o.add<Waiter>();
    for (int i = 0; i < 10; ++i) w.run_frames(1000);
    EXPECT_EQ(scene.routines().running(), 10u);
    scene.step(kFrame);
    // Ten first steps in the starting calls plus ten in this frame.
    EXPECT_EQ(w.steps, 20);
    scene.remove(o);
    // The count is checked only after the step that follows the removal.
    scene.step(kFrame);
    EXPECT_EQ(scene.routines().running(), 0u);
}

}  // namespace
}  // namespace platform
