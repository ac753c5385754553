/*
 * Steps a scene by chosen frame times and checks its clocks and the number of physics ticks a
 * recorder component receives. Frame time is capped, then scaled, then spent in fixed steps of
 * 0.02 seconds unless the step is changed, with the remainder kept for later frames.
 */
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "scene_fixture.h"

namespace platform {
namespace {

using testing::Recorder;

struct TickCase {
    float time_scale;
    float frame_seconds;
    int min_ticks;
    int max_ticks;
};

class PhysicsTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(PhysicsTicks, PerFrame) {
    const TickCase c = GetParam();
    Scene scene;
    std::vector<std::string> journal;
    auto& r = scene.create("o").add<Recorder>(journal, "r");
    scene.time().time_scale = c.time_scale;
    scene.step(c.frame_seconds);
    EXPECT_GE(r.physics_ticks, c.min_ticks);
    EXPECT_LE(r.physics_ticks, c.max_ticks);
}

// A frame of 5 seconds is capped at 1/3, which holds 16.7 steps, or 33.3 at double scale. The
// ranges leave room for rounding at these values.
INSTANTIATE_TEST_SUITE_P(Scales, PhysicsTicks,
                         ::testing::Values(TickCase{0, 0.1f, 0, 0}, TickCase{1, 0.1f, 5, 5},
                                           TickCase{2, 0.1f, 10, 10}, TickCase{1, 5.0f, 16, 17},
                                           TickCase{2, 5.0f, 33, 34}, TickCase{1, 0.01f, 0, 0}));

TEST(Time, PhysicsTimeAlwaysEqualsScaledTimeOverManyOddFrames) {
    Scene scene;
    std::vector<std::string> journal;
    auto& r = scene.create("o").add<Recorder>(journal, "r");
    // Neither frame length is a multiple of 0.02, so dropped remainders would add up. The total is
    // 334 * 0.031 + 666 * 0.007 = 15.016 seconds, about 750 ticks.
    for (int i = 0; i < 1000; ++i) scene.step(i % 3 == 0 ? 0.031f : 0.007f);
    EXPECT_NEAR(r.physics_ticks * 0.02, scene.time().time, 0.02);
}

TEST(Time, FrameIsCappedAtAThirdOfASecondAndScaled) {
    Scene scene;
    scene.time().time_scale = 2;
    scene.step(5.0f);
    EXPECT_FLOAT_EQ(scene.time().unscaled_delta, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(scene.time().delta, 2.0f / 3.0f);
    scene.time().time_scale = 0;
    scene.step(0.1f);
    EXPECT_FLOAT_EQ(scene.time().delta, 0.0f);
    // Unscaled time keeps running while a time scale of 0 stops scaled time.
    EXPECT_NEAR(scene.time().unscaled_time, 1.0 / 3.0 + 0.1, 1e-6);
}

TEST(Time, AChangedFixedStepTakesEffectOnTheNextFrame) {
    Scene scene;
    std::vector<std::string> journal;
    auto& r = scene.create("o").add<Recorder>(journal, "r");
    scene.time().fixed_step = 0.01;
    scene.step(0.1f);
    EXPECT_EQ(r.physics_ticks, 10);
}

}  // namespace
}  // namespace platform
