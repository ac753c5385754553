/*
 * Checks the values animation produces and when it advances. The first tests sample single tracks
 * directly; the others attach animators to scene objects, step the scene and read back transforms,
 * colours, sprites and active flags. Most use a clip that moves x at one unit per second, so the
 * object's x is simply the clip time. Scene time scale, the animator's own unscaled setting and
 * whether the object is live decide how far that clock moves.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/log.h"

namespace platform {
namespace {

using testing::add_animator;
using testing::advance;
using testing::kFrame;
using testing::make_clip;
using testing::make_controller;
using testing::timed_clip;

struct SampleCase {
    AnimatedProperty property;
    float time;
    float expected;
    // Names a failing case by its property number and time.
    friend void PrintTo(const SampleCase& c, std::ostream* os) {
        *os << "property " << static_cast<int>(c.property) << " at " << c.time;
    }
};

class AnimationSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(AnimationSample, IsLinearBetweenKeysHeldOutsideThemAndSteppedForTheActiveFlag) {
    const SampleCase& c = GetParam();
    // Position at 0.4 lies halfway between 1 and 3, giving 2, and at 0.8 halfway between 3 and 0,
    // giving 1.5. Before 0.2 the first value holds and after 1 the last. The active flag keeps 1
    // up to 0.59 and jumps to 3 at exactly 0.6. The odd value 3 shows that sampling returns the
    // key as it is, without turning it into true or false.
    PropertyTrack track{.path = "", .property = c.property, .keys = {{0.2f, 1}, {0.6f, 3}, {1, 0}}};
    EXPECT_FLOAT_EQ(sample(track, c.time), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationSample,
                         ::testing::Values(SampleCase{AnimatedProperty::position_x, 0, 1},
                                           SampleCase{AnimatedProperty::position_x, 0.4f, 2},
                                           SampleCase{AnimatedProperty::position_x, 0.6f, 3},
                                           SampleCase{AnimatedProperty::position_x, 0.8f, 1.5f},
                                           SampleCase{AnimatedProperty::position_x, 5, 0},
                                           SampleCase{AnimatedProperty::active, 0.59f, 1},
                                           SampleCase{AnimatedProperty::active, 0.6f, 3},
                                           SampleCase{AnimatedProperty::active, 0.99f, 3}));

// A sprite key takes effect at exactly its own time, and the last one holds for as long as the
// clip is sampled.
TEST(AnimationSample, SpritesAreStepped) {
    Sprite open = std::make_shared<const SpriteArt>(SpriteArt{.name = "open"});
    Sprite shut = std::make_shared<const SpriteArt>(SpriteArt{.name = "shut"});
    SpriteTrack track{.path = "", .keys = {{0, open}, {0.5f, shut}}};
    EXPECT_EQ(sample(track, 0.49f), open);
    EXPECT_EQ(sample(track, 0.5f), shut);
    EXPECT_EQ(sample(track, 9), shut);
}

TEST(AnimationPose, PropertiesOfTheObjectAndOfChildrenByPathAreAnimated) {
    log::Capture capture;
    Scene scene;
    Object& hero = scene.create("Hero");
    Object& body = scene.create("Body", &hero);
    Object& arm = scene.create("Arm", &body);
    Object& glow = scene.create("Glow", &hero);
    auto& arm_renderer = arm.add<SpriteRenderer>();
    Sprite fist = std::make_shared<const SpriteArt>(SpriteArt{.name = "fist"});
    using P = AnimatedProperty;
    // An empty path means the animator's own object; other paths name children step by step from
    // there. Two tracks cannot be applied: "Glow" has no sprite renderer to colour, and "Body/Leg"
    // does not exist. Neither stops the remaining tracks.
    auto clip = make_clip({
        .name = "punch",
        .length = 1,
        .tracks = {{"", P::scale_y, {{0, 1}, {1, 2}}},
                   {"Body/Arm", P::position_y, {{0, 0}, {1, 4}}},
                   {"Body/Arm", P::rotation, {{0, 0}, {1, 90}}},
                   {"Body/Arm", P::scale_x, {{0, 1}, {1, 3}}},
                   {"Body/Arm", P::color_a, {{0, 1}, {1, 0}}},
                   {"Glow", P::active, {{0, 1}, {0.25f, 0}}},
                   {"Glow", P::color_r, {{0, 0}}},
                   {"Body/Leg", P::position_x, {{0, 5}}}},
        .sprite_tracks = {{"Body/Arm", {{0.4f, fist}}}},
    });
    add_animator(hero, make_controller({.states = {{"Punch", clip}}}));
    // Half of the clip puts each two-key linear track midway, for example rotation from 0 to 90 at
    // 45. It is also past the sprite key at 0.4 and the point at 0.25 where "Glow" is switched
    // off.
    advance(scene, 0.5f);

    EXPECT_NEAR(hero.local_scale().y, 1.5f, 1e-3f);
    EXPECT_NEAR(arm.local_position().y, 2, 1e-3f);
    EXPECT_NEAR(arm.local_rotation(), 45, 0.1f);
    EXPECT_NEAR(arm.local_scale().x, 2, 1e-3f);
    EXPECT_NEAR(arm_renderer.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(arm_renderer.color.r, 1);  // channels without a track keep their value
    EXPECT_EQ(arm_renderer.sprite, fist);
    EXPECT_FALSE(glow.active_self());
    // Each problem is logged once, although the clip is applied again on every frame of the half
    // second.
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{
                                   "Animator on 'Hero': clip 'punch' finds no sprite renderer on 'Glow'",
                                   "Animator on 'Hero': clip 'punch' finds no 'Body/Leg'",
                               }));
}

TEST(AnimationPose, ALoopingClipWrapsAndAOnceClipHoldsItsLastFrame) {
    Scene scene;
    Object& looping = scene.create("looping");
    Object& once = scene.create("once");
    auto& a = add_animator(looping, make_controller({.states = {{"S", timed_clip("s", 1, true)}}}));
    auto& b = add_animator(once, make_controller({.states = {{"S", timed_clip("s", 1, false)}}}));
    // After 2.25 s the looping object shows x at 0.25 while its normalized time goes on counting
    // passes. The other clip stops at its end in both pose and normalized time.
    advance(scene, 2.25f);
    EXPECT_NEAR(looping.local_position().x, 0.25f, 1e-3f);
    EXPECT_NEAR(a.normalized_time(), 2.25f, 1e-3f);
    EXPECT_FLOAT_EQ(once.local_position().x, 1);
    EXPECT_FLOAT_EQ(b.normalized_time(), 1);
}

// "Hit" is both a state and an event here, while "HIT" is the trigger between the states.
TEST(AnimationPose, TimeScaleZeroFreezesAnimationTriggersAndEvents) {
    Scene scene;
    Object& o = scene.create("o");
    auto& receiver = o.add<testing::EventReceiver>();
    auto& animator = add_animator(
        o,
        make_controller({
            .states = {{"Idle", timed_clip("idle", 1, true, {{0.6f, "Hit"}})}, {"Hit", timed_clip("hit", 1)}},
            .transitions = {{"Idle", "Hit", "HIT"}},
        }));
    advance(scene, 0.5f);
    const float x = o.local_position().x;
    scene.time().time_scale = 0;
    animator.set_trigger("HIT");
    // A second of running time would have crossed the event at 0.6 s and taken the transition.
    // Frozen, the trigger is kept and not lost, so one frame after time resumes is enough to use
    // it.
    advance(scene, 1);
    EXPECT_EQ(o.local_position().x, x);
    EXPECT_EQ(animator.state(), "Idle");
    EXPECT_TRUE(animator.is_trigger_set("HIT"));
    EXPECT_EQ(receiver.count("Hit"), 0);

    scene.time().time_scale = 1;
    scene.step(kFrame);
    EXPECT_EQ(animator.state(), "Hit");
}

TEST(AnimationPose, AnUnscaledAnimatorRunsInRealSecondsBesideAFrozenScaledOne) {
    struct Case {
        float time_scale;
        float scaled_x;  // after half a real second
    };
    // The scaled animator covers half a second times the scale: 0, 0.25 and 1. The clips last two
    // seconds, so none of these wraps.
    const Case cases[] = {{0, 0}, {0.5f, 0.25f}, {2, 1}};
    for (const Case& c : cases) {
        Scene scene;
        Object& dialog = scene.create("dialog");
        Object& world = scene.create("world");
        // Both animators share this constant controller, while each keeps its own time, so they
        // can stand at different points of the same clip.
        auto controller = make_controller({
            .states = {{"Idle", timed_clip("idle", 2, true, {{0.4f, "Hit"}})}, {"Hit", timed_clip("hit", 2)}},
            .transitions = {{"Idle", "Hit", "HIT"}},
        });
        auto& receiver = dialog.add<testing::EventReceiver>();
        auto& pulse = add_animator(dialog, controller);
        pulse.unscaled_time = true;
        add_animator(world, controller);
        scene.time().time_scale = c.time_scale;
        advance(scene, 0.5f);
        EXPECT_NEAR(dialog.local_position().x, 0.5f, 1e-3f) << c.time_scale;
        EXPECT_NEAR(world.local_position().x, c.scaled_x, 1e-3f) << c.time_scale;
        // Only the dialog has a receiver, so this counts the unscaled animator's crossing of 0.4
        // s, once at each scale.
        EXPECT_EQ(receiver.count("Hit"), 1) << c.time_scale;
        pulse.set_trigger("HIT");
        scene.step(kFrame);
        EXPECT_EQ(pulse.state(), "Hit") << c.time_scale;
    }
}

TEST(AnimationPose, OnlyLiveAnimatorsAdvanceAndRemovedOnesAreDropped) {
    Scene scene;
    auto controller = make_controller({.states = {{"S", timed_clip("s", 1, true)}}});
    Object& parent = scene.create("parent");
    Object& under_inactive = scene.create("under_inactive", &parent);
    Object& disabled = scene.create("disabled");
    Object& removed = scene.create("removed");
    add_animator(under_inactive, controller);
    add_animator(disabled, controller).set_enabled(false);
    add_animator(removed, controller);
    parent.set_active(false);
    auto& system = scene.system<AnimationSystem>();
    // Animators that are disabled or under an inactive parent are still counted; they just do not
    // advance.
    EXPECT_EQ(system.animator_count(), 3u);

    scene.remove(removed);
    advance(scene, 0.5f);
    EXPECT_EQ(under_inactive.local_position().x, 0);
    EXPECT_EQ(disabled.local_position().x, 0);
    // The count is read after the scene has been stepped, not directly after the removal.
    EXPECT_EQ(system.animator_count(), 2u);

    parent.set_active(true);
    disabled.get<Animator>()->set_enabled(true);
    // The revived animators start from where they stood, at 0. They do not catch up on the half
    // second they missed, so x is 0.5.
    advance(scene, 0.5f);
    EXPECT_NEAR(under_inactive.local_position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(disabled.local_position().x, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace platform
