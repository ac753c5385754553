// What an animator keeps from frame to frame (the objects its paths found, where its key searches
// stopped) must pose exactly what finding and searching afresh would.

#include <gtest/gtest.h>

#include <functional>

#include "animation_fixture.h"
#include "platform/draw/sprite_renderer.h"

namespace platform {
namespace {

using testing::add_animator;
using testing::advance;
using testing::kFrame;
using testing::make_clip;
using testing::make_controller;
using AP = AnimatedProperty;

// Hero's "Arm" (a namesake behind it) and "Leg", both with renderers; "Raise" lifts what "Arm" finds
// and turns it see-through, "Rest" has no clip, triggers go back and forth between them.
struct Rig {
    // The scene comes first because members are initialised in the order they are declared, and
    // the references below are bound to objects it creates. "Arm" is created before its namesake,
    // which puts it in front among Hero's children.
    Scene scene;
    Object& hero = scene.create("Hero");
    Object& arm = with_renderer(scene.create("Arm", &hero));
    Object& namesake = with_renderer(scene.create("Arm", &hero));
    Object& leg = with_renderer(scene.create("Leg", &hero));

    static Object& with_renderer(Object& o) {
        o.add<SpriteRenderer>();
        return o;
    }
    // Both tracks hold a single key at time 0, so the pose is the same at any clip time and one
    // frame is enough to reach it. The path is a parameter so that a second controller can differ
    // in nothing but its target.
    static std::shared_ptr<const AnimatorController> raising(const char* path) {
        auto raise =
            make_clip({.name = "raise",
                       .length = 0.1f,
                       .tracks = {{path, AP::position_y, {{0, 5}}}, {path, AP::color_a, {{0, 0.5f}}}}});
        return make_controller({.states = {{"Raise", raise}, {"Rest", nullptr}},
                                .transitions = {{"Raise", "Rest", "Lower"}, {"Rest", "Raise", "Raise"}}});
    }
    // Compares exactly: a track with one key has nothing to interpolate, and 5 and 0.5 have exact
    // float values. Both tracks must have landed on the object for the answer to be true.
    static bool raised(const Object& o) {
        return o.local_position().y == 5 && o.get<SpriteRenderer>()->color.a == 0.5f;
    }
};

// Each case gets a new rig: pose once so that the animator has found "Arm", leave for "Rest", undo
// the pose by hand, make the change, enter "Raise" again and see who moved.
TEST(AnimationKeptState, AStateEnteredAgainPosesWhatItsPathsFindThen) {
    struct Case {
        const char* change;
        std::function<Object&(Rig&)>
            make;  // between leaving the state and entering it again; what "Arm" finds then
    };
    const Case cases[] = {
        {"nothing", [](Rig& r) -> Object& { return r.arm; }},
        {"the target removed, another made in its place",
         [](Rig& r) -> Object& {
             // Both namesakes go, and a frame runs in "Rest" before a new "Arm" is made, so
             // nothing found earlier can serve.
             r.scene.remove(r.arm);
             r.scene.remove(r.namesake);
             r.scene.step(kFrame);
             return Rig::with_renderer(r.scene.create("Arm", &r.hero));
         }},
        {"the target moved to another parent",
         [](Rig& r) -> Object& {
             r.arm.set_parent(&r.leg);
             return r.namesake;
         }},
        {"the target renamed",
         [](Rig& r) -> Object& {
             r.arm.set_name("Old arm");
             return r.namesake;
         }},
        {"the controller replaced by one whose clip moves another path",
         [](Rig& r) -> Object& {
             // Both controllers have the same states and triggers, so "Raise" works on either and
             // only the path tells them apart.
             r.hero.get<Animator>()->controller = Rig::raising("Leg");
             return r.leg;
         }},
    };
    for (const Case& c : cases) {
        Rig rig;
        Animator& animator = add_animator(rig.hero, Rig::raising("Arm"));
        rig.scene.step(kFrame);
        ASSERT_TRUE(Rig::raised(rig.arm));
        animator.set_trigger("Lower");
        rig.scene.step(kFrame);
        ASSERT_EQ(animator.state(), "Rest");
        // "Rest" has no clip to write these back, so without the reset the first pose would still
        // be there and could pass for the second.
        for (Object* o : {&rig.arm, &rig.namesake, &rig.leg}) {
            o->set_local_position({});
            o->get<SpriteRenderer>()->color.a = 1;
        }

        // Handles, since a case may remove these objects and leave the rig's references dangling;
        // the loop below skips those that no longer resolve.
        const Handle<Object> others[] = {rig.arm.handle(), rig.namesake.handle(), rig.leg.handle()};
        Object& expected = c.make(rig);
        animator.set_trigger("Raise");
        rig.scene.step(kFrame);
        EXPECT_TRUE(Rig::raised(expected)) << c.change;
        for (const Handle<Object>& other : others) {
            if (Object* o = other.get(); o && o != &expected) {
                EXPECT_FALSE(Rig::raised(*o)) << c.change << ": another '" << o->name() << "' posed";
            }
        }
    }
}

TEST(AnimationKeptState, AStateWithoutAClipReadsPlayedThroughFromItsFirstFrameOn) {
    Scene scene;
    Object& o = scene.create("o");
    Animator& animator = add_animator(
        o, make_controller({.states = {{"Pop", testing::timed_clip("pop", 0.1f)}, {"Shown", nullptr}},
                            .transitions = {{"Pop", "Shown", "", true}}}));
    // The limit of 60 frames turns a transition that never fires into a failed assertion instead
    // of an endless loop.
    for (int frame = 0; frame < 60 && animator.state() != "Shown"; ++frame) scene.step(kFrame);
    ASSERT_EQ(animator.state(), "Shown");
    EXPECT_EQ(animator.normalized_time(), 0) << "entered as the clip before it ended, not played yet";
    for (int frame = 0; frame < 3; ++frame) {
        scene.step(kFrame);
        EXPECT_EQ(animator.state(), "Shown");
        EXPECT_EQ(animator.normalized_time(), 1);
    }
}

// The x track maps clip time to itself, so the posed x says at which time to sample y, and the
// test keeps no clock of its own. At clip time 0.3, a fifth of the way from 1 to -1, y should be
// 0.6.
TEST(AnimationKeptState, KeySearchesResumedFromTheLastPoseFindWhatSearchesFromTheFirstKeyFind) {
    // x reads the clip's time; y zigzags through keys that a frame may step over.
    const PropertyTrack zigzag{"", AP::position_y, {{0, 0}, {0.25f, 1}, {0.5f, -1}, {0.75f, 1}, {1, 0}}};
    struct Case {
        const char* what;
        bool loop;
        float dt;
        int frames;
        int frozen_from, frozen_to;  // frames played at time scale 0
        int restarted_at;            // the frame the state is entered again by a trigger (-1: none)
    };
    const Case cases[] = {
        {"a clip played through, then held", false, kFrame, 90, -1, -1, -1},
        {"a looped clip's passes", true, kFrame, 150, -1, -1, -1},
        {"long frames that step over keys and wrap inside a segment", true, 0.3f, 12, -1, -1, -1},
        {"time scale 0 partway", true, kFrame, 120, 20, 50, -1},
        {"the state entered again partway", false, kFrame, 80, -1, -1, 40},
    };
    for (const Case& c : cases) {
        Scene scene;
        Object& o = scene.create("o");
        auto clip = make_clip({.name = "zigzag",
                               .length = 1,
                               .loop = c.loop,
                               .tracks = {{"", AP::position_x, {{0, 0}, {1, 1}}}, zigzag}});
        // The transition has an empty source and leads to the only state, so the trigger enters it
        // again while it plays.
        Animator& animator = add_animator(
            o, make_controller({.states = {{"Zigzag", clip}}, .transitions = {{"", "Zigzag", "Again"}}}));
        for (int frame = 0; frame < c.frames; ++frame) {
            // With -1 for both bounds no frame passes the second comparison, so the scale stays 1;
            // a restarted_at of -1 matches no frame either.
            scene.time().time_scale = frame >= c.frozen_from && frame < c.frozen_to ? 0.0f : 1.0f;
            if (frame == c.restarted_at) animator.set_trigger("Again");
            scene.step(c.dt);
            const Vec3 p = o.local_position();
            ASSERT_NEAR(p.y, sample(zigzag, p.x), 1e-4f) << c.what << ", frame " << frame;
        }
    }
}

}  // namespace
}  // namespace platform
