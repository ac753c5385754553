/*
 * Checks how an animator moves between the states of its controller. Tests set triggers, step the
 * scene and read the state's name and normalized time. A transition may wait for a trigger, for
 * the end of the clip, or for both, and taking it uses up the trigger. The remaining tests cover
 * the order of choice, swapping the controller at run time and controllers with mistakes in their
 * data.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "platform/log.h"

namespace platform {
namespace {

using testing::add_animator;
using testing::advance;
using testing::kFrame;
using testing::make_controller;
using testing::timed_clip;

TEST(AnimatorTransition, ATriggerSetOnceTakesOneTransition) {
    Scene scene;
    auto& animator = add_animator(scene.create("o"), make_controller({
                                                         .states = {{"A", timed_clip("a", 1, true)},
                                                                    {"B", timed_clip("b", 1, true)},
                                                                    {"C", timed_clip("c", 1)}},
                                                         .transitions = {{"A", "B", "GO"}, {"B", "C", "GO"}},
                                                     }));
    animator.set_trigger("GO");
    // A trigger is a flag and not a counter, so setting it twice before a frame is the same as
    // setting it once. The step to B consumes it, and B's own transition on the same trigger has
    // to wait for it to be set again.
    animator.set_trigger("GO");
    scene.step(kFrame);
    EXPECT_EQ(animator.state(), "B");
    EXPECT_FALSE(animator.is_trigger_set("GO"));
    advance(scene, 0.5f);
    EXPECT_EQ(animator.state(), "B");
    animator.set_trigger("GO");
    scene.step(kFrame);
    EXPECT_EQ(animator.state(), "C");
}

TEST(AnimatorTransition, ATriggerStaysSetUntilATransitionConsumesItOrItIsReset) {
    Scene scene;
    auto& animator =
        add_animator(scene.create("o"),
                     make_controller({
                         .states = {{"Idle", timed_clip("idle", 1, true)}, {"Hit", timed_clip("hit", 0.5f)}},
                         .transitions = {{"Idle", "Hit", "HIT"}, {"Hit", "Idle", "", true}},
                     }));
    animator.set_trigger("HIT");
    scene.step(kFrame);
    ASSERT_EQ(animator.state(), "Hit");

    // Nothing in Hit uses the trigger: it waits for Idle, which takes it straight back to Hit.
    animator.set_trigger("HIT");
    advance(scene, 0.3f);
    EXPECT_TRUE(animator.is_trigger_set("HIT"));
    // Brings the time since entering Hit to about 0.6 s, past the end of its clip. Hit goes to
    // Idle, which finds the waiting trigger and enters Hit again.
    advance(scene, 0.3f);
    EXPECT_EQ(animator.state(), "Hit");
    EXPECT_FALSE(animator.is_trigger_set("HIT"));
    EXPECT_LT(animator.normalized_time(), 0.5f);  // a second pass of Hit, not the first one held

    animator.set_trigger("HIT");
    animator.reset_trigger("HIT");
    // Outlasts the current pass of Hit. With the trigger cleared, Idle has nothing to react to and
    // stays.
    advance(scene, 1.0f);
    EXPECT_EQ(animator.state(), "Idle");
}

struct TransitionCase {
    const char* what;
    // In order: the source state, the target state, the trigger and whether the clip must have
    // ended. An empty source matches any state, and an empty trigger means none is needed.
    AnimatorTransition transition;
    bool loop;                // of A's 0.5 s clip
    const char* trigger_set;  // before the first frame; "" for none
    float seconds;
    const char* expected;
    friend void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.what; }
};

class AnimatorTransitionKinds : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(AnimatorTransitionKinds, AreTakenWhenTheirConditionsHold) {
    const TransitionCase& c = GetParam();
    Scene scene;
    auto& animator = add_animator(
        scene.create("o"), make_controller({
                               .states = {{"A", timed_clip("a", 0.5f, c.loop)}, {"B", timed_clip("b", 10)}},
                               .transitions = {c.transition},
                           }));
    // Tests the first character, so an empty string sets no trigger.
    if (*c.trigger_set) animator.set_trigger(c.trigger_set);
    advance(scene, c.seconds);
    EXPECT_EQ(animator.state(), c.expected) << c.what;
}

// The clip of A ends at 0.5 s, so 0.4 and 0.55 s lie on either side of it. For a looping clip the
// end means that one full pass is done. When both conditions are given, the trigger stays set
// until the end is reached, and the end alone is not enough. A trigger that no transition names
// changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorTransitionKinds,
    ::testing::Values(
        TransitionCase{"trigger, set", {"A", "B", "GO"}, false, "GO", kFrame, "B"},
        TransitionCase{"trigger, never set", {"A", "B", "GO"}, false, "", 2, "A"},
        TransitionCase{"trigger, another one set", {"A", "B", "GO"}, false, "STOP", 2, "A"},
        TransitionCase{"any state, trigger set", {"", "B", "GO"}, false, "GO", kFrame, "B"},
        TransitionCase{"clip end, before it", {"A", "B", "", true}, false, "", 0.4f, "A"},
        TransitionCase{"clip end, after it", {"A", "B", "", true}, false, "", 0.55f, "B"},
        TransitionCase{"looping clip end, first pass", {"A", "B", "", true}, true, "", 0.4f, "A"},
        TransitionCase{"looping clip end, after first pass", {"A", "B", "", true}, true, "", 0.55f, "B"},
        TransitionCase{
            "trigger and clip end, before the end", {"A", "B", "GO", true}, false, "GO", 0.4f, "A"},
        TransitionCase{
            "trigger and clip end, after the end", {"A", "B", "GO", true}, false, "GO", 0.55f, "B"},
        TransitionCase{"trigger and clip end, no trigger", {"A", "B", "GO", true}, false, "", 2, "A"}));

// Both the transition from Idle and the one from any state react to "HIT". The second wins
// although it is listed later, so the state becomes Stun and not Hit.
TEST(AnimatorTransition, AnyStateTransitionsComeFirstAndMayRestartTheCurrentState) {
    Scene scene;
    auto& animator =
        add_animator(scene.create("o"),
                     make_controller({
                         .states = {{"Idle", timed_clip("idle", 1, true)},
                                    {"Hit", timed_clip("hit", 1)},
                                    {"Stun", timed_clip("stun", 1)}},
                         .transitions = {{"Idle", "Hit", "HIT"}, {"", "Stun", "HIT"}, {"", "Hit", "AGAIN"}},
                     }));
    animator.set_trigger("HIT");
    scene.step(kFrame);
    EXPECT_EQ(animator.state(), "Stun");

    animator.set_trigger("AGAIN");
    advance(scene, 0.5f);
    ASSERT_EQ(animator.state(), "Hit");
    // Shows that Hit is well under way, so that the restart below is visible as a drop in time.
    EXPECT_GT(animator.normalized_time(), 0.45f);
    animator.set_trigger("AGAIN");
    scene.step(kFrame);
    EXPECT_EQ(animator.state(), "Hit");
    // The frame that takes the transition also advances the new clip, so the time is one frame and
    // not zero. The clip lasts one second, which makes normalized time equal to seconds.
    EXPECT_NEAR(animator.normalized_time(), kFrame, 1e-4f);
    EXPECT_NEAR(animator.object().local_position().x, kFrame, 1e-4f);  // the pose starts again too
}

// The default state is listed second, so starting in the first state would be noticed.
TEST(AnimatorTransition, ANewControllerStartsFromItsDefaultState) {
    Scene scene;
    auto& animator = add_animator(
        scene.create("o"), make_controller({
                               .states = {{"Idle", timed_clip("idle", 1)}, {"Run", timed_clip("run", 1)}},
                               .default_state = "Run",
                           }));
    EXPECT_EQ(animator.state(), "Run");  // already before the first update
    advance(scene, 0.5f);
    // The new controller takes effect at once, before any step. It names no default, so its first
    // state is used, and the half second played under the old controller is not carried over.
    animator.controller = make_controller({.states = {{"Swim", timed_clip("swim", 1)}}});
    EXPECT_EQ(animator.state(), "Swim");
    scene.step(kFrame);
    EXPECT_NEAR(animator.normalized_time(), kFrame, 1e-4f);
}

// Three mistakes are planted: a default state that does not exist, a transition to a missing
// state, and a transition with neither a trigger nor the clip's end. The valid transition comes
// last in the list, so it has to work in spite of the bad ones before it.
TEST(AnimatorTransition, FaultyControllerDataWarnsOnceAndTheRestStillWorks) {
    log::Capture capture;
    Scene scene;
    auto& animator =
        add_animator(scene.create("Hero"),
                     make_controller({
                         .states = {{"Idle", timed_clip("idle", 1, true)}, {"Hit", timed_clip("hit", 1)}},
                         .transitions = {{"Idle", "Jump", "JUMP"}, {"Idle", "Hit"}, {"Idle", "Hit", "HIT"}},
                         .default_state = "Stand",
                     }));
    advance(scene, 0.5f);
    animator.set_trigger("HIT");
    advance(scene, 0.5f);
    EXPECT_EQ(animator.state(), "Hit");
    // Each mistake is logged once over the whole second, the default state first and then the
    // transitions in list order. "JUMP" is never set, so a bad target is reported without anyone
    // trying to go there.
    EXPECT_EQ(capture.texts(),
              (std::vector<std::string>{
                  "Animator on 'Hero': no default state 'Stand'; starting in 'Idle'",
                  "Animator on 'Hero': transition 'Idle' -> 'Jump' names a missing state",
                  "Animator on 'Hero': transition 'Idle' -> 'Hit' needs a trigger or the clip's end",
              }));
}

}  // namespace
}  // namespace platform
