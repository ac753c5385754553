/*
 * Checks when animation events fire and which behaviours receive them. Each test builds a scene
 * with one-state controllers whose clips carry named events, steps it, and reads what the
 * receivers noted. An event reaches a behaviour through the method name it exposed. Events are
 * found by the stretch of clip time a step crosses, so the counts must not depend on the step
 * size.
 */
#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "platform/log.h"

namespace platform {
namespace {

using testing::add_animator;
using testing::advance;
using testing::EventReceiver;
using testing::kFrame;
using testing::make_controller;
using testing::timed_clip;

// The clip lasts one second, so seconds times speed is the number of passes played, or the point
// where a clip that does not loop is held.
struct EventCase {
    const char* what;
    bool loop;
    float speed;
    float seconds;
    float frame;  // seconds per step; the scene caps a frame at 1/3 s
    int lands;    // events at 0
    int hits;     // events at 0.5 and at the end
    // Lets googletest print the case by its description instead of its raw bytes.
    friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }
};

class AnimationEventPasses : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnimationEventPasses, FireOncePerPassCrossedWhateverTheStep) {
    const EventCase& c = GetParam();
    Scene scene;
    Object& o = scene.create("o");
    auto& receiver = o.add<EventReceiver>();
    auto& animator = add_animator(
        o, make_controller(
               {.states = {{"S", timed_clip("s", 1, c.loop, {{0, "Land"}, {0.5f, "Hit"}, {1, "Hit"}})}}}));
    animator.speed = c.speed;
    advance(scene, c.seconds, c.frame);
    EXPECT_EQ(receiver.count("Land"), c.lands) << c.what;
    EXPECT_EQ(receiver.count("Hit"), c.hits) << c.what;
}

// A step of 1/3 s at speed 10 covers 3.33 passes. Looping, these start at 0, 1, 2 and 3, giving
// four lands, and cross a middle or an end six times. Without looping the same step stops at the
// end, giving one land and two hits, and further frames at the held end add none.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationEventPasses,
    ::testing::Values(EventCase{"once, small steps", false, 1, 2, kFrame, 1, 2},
                      EventCase{"once, one step over the whole clip", false, 10, 1.0f / 3, 1.0f / 3, 1, 2},
                      EventCase{"once, held afterwards", false, 10, 2, 1.0f / 3, 1, 2},
                      EventCase{"looping, small steps to 2.25 passes", true, 1, 2.25f, kFrame, 3, 4},
                      EventCase{"looping, one step over 3.33 passes", true, 10, 1.0f / 3, 1.0f / 3, 4, 6}));

// Both receivers on the animator's own object get the event; it travels neither up to the parent
// nor down to the child.
TEST(AnimationEvent, CallsEveryBehaviourOnTheAnimatorsObjectAndNoOther) {
    Scene scene;
    Object& parent = scene.create("Parent");
    Object& hero = scene.create("Hero", &parent);
    Object& child = scene.create("Child", &hero);
    auto& on_parent = parent.add<EventReceiver>();
    auto& first = hero.add<EventReceiver>();
    auto& second = hero.add<EventReceiver>();
    auto& on_child = child.add<EventReceiver>();
    add_animator(hero, make_controller({.states = {{"S", timed_clip("s", 1, false, {{0.1f, "Hit"}})}}}));
    advance(scene, 0.5f);
    EXPECT_EQ(first.count("Hit"), 1);
    EXPECT_EQ(second.count("Hit"), 1);
    EXPECT_EQ(on_parent.count("Hit"), 0);
    EXPECT_EQ(on_child.count("Hit"), 0);
}

TEST(AnimationEvent, AnEventWithoutReceiverWarnsOnceAndOthersStillArrive) {
    log::Capture capture;
    Scene scene;
    Object& o = scene.create("Hero");
    auto& receiver = o.add<EventReceiver>();
    add_animator(
        o, make_controller(
               {.states = {{"S", timed_clip("swing", 0.5f, true, {{0.1f, "Whoosh"}, {0.2f, "Hit"}})}}}));
    // Four passes of the 0.5 s clip: "Hit" arrives at 0.2, 0.7, 1.2 and 1.7 s. "Whoosh" is crossed
    // four times too but is logged once.
    advance(scene, 2);
    EXPECT_EQ(receiver.count("Hit"), 4);
    EXPECT_EQ(capture.texts(),
              std::vector<std::string>{"Animation event 'Whoosh' of clip 'swing' on 'Hero' has no receiver"});
}

TEST(AnimationEvent, AnimatorsRunInCreationOrder) {
    Scene scene;
    std::vector<std::string> journal;
    // Names out of alphabetical order, so sorting by name would not pass for creation order.
    for (const char* name : {"B", "A", "C"}) {
        Object& o = scene.create(name);
        o.add<EventReceiver>().shared = &journal;
        add_animator(o, make_controller({.states = {{"S", timed_clip("s", 1, false, {{0, "Hit"}})}}}));
    }
    scene.step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"B.Hit", "A.Hit", "C.Hit"}));
}

TEST(AnimationEvent, AnEventThatDeactivatesItsObjectEndsThatUpdatesEvents) {
    class Hider final : public Behaviour {
      public:
        Hider() { expose("Hide", &Hider::Hide); }
        void Hide() { object().set_active(false); }
    };
    Scene scene;
    Object& o = scene.create("o");
    o.add<Hider>();
    auto& receiver = o.add<EventReceiver>();
    // Both events sit at 0.1 s and so fall in the same update, with "Hide" listed first. "Hit"
    // must be dropped although its time has been reached.
    add_animator(
        o, make_controller({.states = {{"S", timed_clip("s", 1, false, {{0.1f, "Hide"}, {0.1f, "Hit"}})}}}));
    advance(scene, 0.5f);
    EXPECT_FALSE(o.active_self());
    EXPECT_EQ(receiver.count("Hit"), 0);
}

}  // namespace
}  // namespace platform
