// The spinning knife, the self-removing effect and the banner that hides itself.

#include <gtest/gtest.h>

#include "game/presentation/booster_show_time.h"
#include "game/presentation/particle_destroy.h"
#include "game/presentation/rotate_object.h"
#include "platform/scene.h"
#include "tests/platform/scene_fixture.h"

namespace {

using platform::testing::advance;

// Degrees turned over the time, unwound across whole turns.
float TurnedOver(platform::Scene& scene, platform::Object& o, float seconds) {
    float turned = 0, last = o.local_rotation();
    // Adding 0.5 rounds to the nearest whole frame, so a product just under a whole number does
    // not lose one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
        scene.step(1.0f / 60);
        float step = o.local_rotation() - last;
        // A jump of more than half a turn can only be the angle wrapping: from 354 to 0 gives
        // -354, which becomes +6. This holds while a frame turns less than 180 degrees; the cases
        // below turn at most 6.
        if (step > 180) step -= 360;
        if (step < -180) step += 360;
        turned += step;
        last = o.local_rotation();
    }
    return turned;
}

// The rate is RotateAmount times speed in degrees per second, so 720 at 0.5 equals 360 at 1.
// Clockwise counts as negative.
TEST(RotateObject, TurnsClockwiseForRightAndCounterClockwiseForLeftAtItsRateAndStandsStillWhenPaused) {
    const struct {
        Rotate_object::Direction direction;
        float amount, speed, per_second;
    } cases[] = {{Rotate_object::Direction::right, 360, 1, -360},
                 {Rotate_object::Direction::left, 360, 1, 360},
                 {Rotate_object::Direction::left, 720, 0.5f, 360},
                 {Rotate_object::Direction::right, 90, 0, 0}};
    for (const auto& c : cases) {
        platform::Scene scene;
        platform::Object& knife = scene.create("Knife");
        auto& spin = knife.add<Rotate_object>();
        spin.direction = c.direction;
        spin.RotateAmount = c.amount;
        spin.speed = c.speed;
        EXPECT_NEAR(TurnedOver(scene, knife, 1), c.per_second, 0.01f);
        EXPECT_LT(std::abs(knife.local_rotation()), 360.0f) << "kept within a turn";
        scene.time().time_scale = 0;
        EXPECT_EQ(TurnedOver(scene, knife, 0.5f), 0.0f);
    }
}

TEST(ParticleDestroy, AnEffectGoesItsDelayAfterItAppearsAndWaitsWhilePaused) {
    platform::Scene scene;
    // Lets the clock run first. A delay counted from the scene's start would end at 1.5 s, before
    // the check at 1.7 s.
    advance(scene, 0.3f);
    platform::Object& smoke = scene.create("Smoke");
    smoke.add<ParticleDestroy>().DestroyDelay = 1.5f;
    // The handle turns false once the object is gone, when the reference may no longer be used.
    const platform::Handle<platform::Object> handle = smoke.handle();
    advance(scene, 1.4f);
    EXPECT_TRUE(handle);
    scene.time().time_scale = 0;
    advance(scene, 1);
    EXPECT_TRUE(handle);
    scene.time().time_scale = 1;
    // 1.4 + 0.15 = 1.55 s of scaled time passes the delay of 1.5; the paused second does not
    // count.
    advance(scene, 0.15f);
    EXPECT_FALSE(handle);
}

TEST(BoosterShowTime, TheBannerHidesItsShowTimeAfterEachShowingAndStaysUpWhilePaused) {
    platform::Scene scene;
    platform::Object& banner = scene.create("Banner");
    // Inactive before the component is added, so that the show time starts with the activation
    // below.
    banner.set_active(false);
    banner.add<BoosterShowTime>();
    banner.set_active(true);
    advance(scene, 2.9f);
    EXPECT_TRUE(banner.active_self());
    scene.time().time_scale = 0;
    advance(scene, 2);
    EXPECT_TRUE(banner.active_self());
    scene.time().time_scale = 1;
    advance(scene, 0.2f);
    EXPECT_FALSE(banner.active_self());

    // Hidden by someone else and shown again: the earlier Hide must not cut the new showing short.
    banner.set_active(true);
    advance(scene, 2);
    banner.set_active(false);
    // The first showing's Hide was due 1 s from here. The banner must outlast that and go about 3
    // s after this activation.
    banner.set_active(true);
    advance(scene, 2);
    EXPECT_TRUE(banner.active_self());
    advance(scene, 1.1f);
    EXPECT_FALSE(banner.active_self());
}

}  // namespace
