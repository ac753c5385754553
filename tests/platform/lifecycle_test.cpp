/*
 * Steps scenes through whole frames and checks the order in which behaviour hooks, system phases,
 * delayed calls and routines run. Behaviours and systems append words to a journal vector that the
 * test owns, and the test compares the entire journal, so a missing, extra or swapped call fails
 * alike. Some hooks run at once inside add or set_active, while others wait for Scene::step, which
 * is why many tests clear the journal between setup and the part they measure. The later tests
 * change the scene from inside a running frame and check what still joins that frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/scene.h"
#include "scene_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;

TEST(Lifecycle, ObjectCreatedActiveIsCreatedActivatedThenStartsNextFrame) {
    Scene scene;
    std::vector<std::string> journal;
    Object& o = scene.create("o");
    auto& r = o.add<Recorder>(journal, "a");
    // Both hooks have run inside add, before any step; only the start hook waits for a frame.
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated"));
    EXPECT_FALSE(r.started());
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated", "a.start"));
    // The start and the first frame tick fall in the same step, so one step already counts one
    // frame.
    EXPECT_EQ(r.frames, 1);
}

TEST(Lifecycle, ObjectCreatedInactiveActivatesSynchronouslyAndStartsOnlyWhenActive) {
    Scene scene;
    std::vector<std::string> journal;
    Object& o = scene.create("o");
    // Switched off before the behaviour is added, so add runs the created hook alone and leaves
    // activation for later.
    o.set_active(false);
    auto& r = o.add<Recorder>(journal, "a");
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("a.created"));
    EXPECT_EQ(r.frames, 0);

    o.set_active(true);
    // Activation runs inside set_active itself; the start still waits for the step below.
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated"));
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated", "a.start"));
}

TEST(Lifecycle, DeactivatingParentDeactivatesChildAndRemovalDeactivatesFirst) {
    Scene scene;
    std::vector<std::string> journal;
    Object& parent = scene.create("parent");
    Object& child = scene.create("child", &parent);
    auto& r = child.add<Recorder>(journal, "c");
    scene.step(testing::kFrame);
    // Drops the created, activated and start entries of the setup, so the lists below hold only
    // what the parent causes.
    journal.clear();

    parent.set_active(false);
    EXPECT_THAT(journal, ElementsAre("c.deactivated"));
    // The child's own flag stays set. Only the combined state, which also depends on its
    // ancestors, turns false, and that is how the child comes back by itself when the parent does.
    EXPECT_TRUE(child.active_self());
    EXPECT_FALSE(child.active_in_scene());
    const int frames = r.frames;
    scene.step(testing::kFrame);
    EXPECT_EQ(r.frames, frames) << "ticked while its parent was inactive";
    parent.set_active(true);
    EXPECT_THAT(journal, ElementsAre("c.deactivated", "c.activated"));

    journal.clear();
    scene.remove(parent);
    EXPECT_TRUE(journal.empty()) << "removal waits for the end of the frame";
    scene.step(testing::kFrame);
    // The child was active again when this step began, yet no second "c.start" appears: a
    // behaviour that has started is not started again after a reactivation.
    EXPECT_THAT(journal, ElementsAre("c.deactivated", "c.removed"));
}

TEST(Lifecycle, BuildScopeCreatesBehavioursAfterTheWholeTreeInSceneOrder) {
    Scene scene;
    std::vector<std::string> journal;
    {
        // Holds the hooks back until its destructor runs, so the inner braces matter: the journal
        // is still empty inside them and filled just after.
        Scene::Build build(scene);
        Object& a = scene.create("a");
        a.add<Recorder>(journal, "a");
        Object& b = scene.create("b", &a);
        // Inactive by the time the scope ends, so b gets its created hook and no activation.
        b.set_active(false);
        b.add<Recorder>(journal, "b");
        scene.create("c", &a).add<Recorder>(journal, "c");
        EXPECT_TRUE(journal.empty());
    }
    // Each behaviour gets created and then activated before the next one's turn; the scope does
    // not run all the created hooks first.
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated", "b.created", "c.created", "c.activated"));
}

TEST(Lifecycle, DisabledBehaviourDoesNotTickAndReEnablingActivatesIt) {
    Scene scene;
    std::vector<std::string> journal;
    auto& r = scene.create("o").add<Recorder>(journal, "a");
    // The behaviour was already activated by add, so disabling it journals "a.deactivated" even
    // though it has never started.
    r.set_enabled(false);
    scene.step(testing::kFrame);
    EXPECT_EQ(r.frames, 0);
    EXPECT_FALSE(r.started());
    r.set_enabled(true);
    scene.step(testing::kFrame);
    // The start comes after the second activation, because the first step passed while the
    // behaviour was disabled and did not use it up.
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated", "a.deactivated", "a.activated", "a.start"));
    EXPECT_EQ(r.frames, 1);
}

// Journals the phase of each hook so the frame's order can be read back.
class PhaseProbe final : public Behaviour {
  public:
    explicit PhaseProbe(std::vector<std::string>& journal) : journal_(journal) {
        // Registers the method under the string that invoke uses in on_start; doing it in the
        // constructor has the name in place before any hook runs.
        expose("Delayed", &PhaseProbe::Delayed);
    }
    void Delayed() { journal_.push_back("delayed"); }

  protected:
    void on_start() override {
        journal_.push_back("start");
        // A delay of 0 does not mean at once: the call lands in the second frame, after that
        // frame's "frame" entry.
        invoke("Delayed", 0);
        start_routine(Wait());
    }
    void on_physics_tick() override { journal_.push_back("physics"); }
    void on_frame() override { journal_.push_back("frame"); }
    void on_late_frame() override { journal_.push_back("late"); }

  private:
    // A coroutine that writes nothing until it is resumed in the next frame. It reaches journal_
    // through this, so the probe must still exist then.
    Routine Wait() {
        co_await next_frame();
        journal_.push_back("routine");
    }
    std::vector<std::string>& journal_;
};

struct PhaseSystem final : SceneSystem {
    explicit PhaseSystem(Scene&) {}
    // The scene builds the system from a Scene& alone, so the journal cannot be a constructor
    // argument. The hooks use this pointer unchecked; it must be set before the first step.
    std::vector<std::string>* journal = nullptr;
    void input_phase() override { journal->push_back("input"); }
    void physics_step(double) override { journal->push_back("step"); }
    void animation_phase(float, float) override { journal->push_back("animate"); }
    void end_of_frame(float) override { journal->push_back("end"); }
};

TEST(Lifecycle, OneFrameRunsItsPhasesInOrder) {
    Scene scene;
    std::vector<std::string> journal;
    scene.system<PhaseSystem>().journal = &journal;
    scene.create("o").add<PhaseProbe>(journal);
    scene.on_draw = [&](Scene&) { journal.push_back("draw"); };
    scene.step(0.02f);
    scene.step(0.02f);
    // The second frame has no "start", and what the first start scheduled shows up between "frame"
    // and "animate", the delayed call ahead of the routine.
    EXPECT_THAT(journal, ElementsAre("input", "start", "physics", "step", "frame", "animate", "late", "draw",
                                     "end", "input", "physics", "step", "frame", "delayed", "routine",
                                     "animate", "late", "draw", "end"));
}

// Journals its frame ticks by name, and does what it is given as it ticks.
class Ticker final : public Behaviour {
  public:
    Ticker(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    std::function<void()> action;

  protected:
    void on_frame() override {
        journal_.push_back(name_);
        // Runs after the name is journaled, so whatever the action causes is written behind it.
        // The test is needed because calling an empty std::function throws.
        if (action) action();
    }

  private:
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(Lifecycle, ABehaviourSwitchedOnDuringATickTicksInItOnlyWhenItComesLater) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        bool start_off;  // early and late inactive (for a few frames) before the switch's tick
        std::function<void(Scene&, Object& early, Object& late, Names& journal)>
            toggle;  // in the switch's tick
        // The expected journals of the frame in which the toggle fires and of the one after it.
        Names that_frame, next_frame;
    };
    // The tick order is early, switch, late. In "both back on" early's turn has passed when the
    // switch acts, so it waits for the next frame, while late is still ahead and ticks at once:
    // "switch", "late", then all three.
    const Case cases[] = {
        {"both back on", true,
         [](Scene&, Object& e, Object& l, Names&) { e.set_active(true), l.set_active(true); },
         Names{"switch", "late"}, Names{"early", "switch", "late"}},
        {"late off", false, [](Scene&, Object&, Object& l, Names&) { l.set_active(false); },
         Names{"early", "switch"}, Names{"early", "switch"}},
        {"late off and on", false,
         [](Scene&, Object&, Object& l, Names&) { l.set_active(false), l.set_active(true); },
         Names{"early", "switch", "late"}, Names{"early", "switch", "late"}},
        {"early on and off, late on", true,
         [](Scene&, Object& e, Object& l, Names&) {
             // Early ends up off and ticks in neither frame; its brief return must not cost late
             // its turn.
             e.set_active(true), e.set_active(false), l.set_active(true);
         },
         Names{"switch", "late"}, Names{"switch", "late"}},
        {"early off and on", false,
         [](Scene&, Object& e, Object&, Names&) { e.set_active(false), e.set_active(true); },
         Names{"early", "switch", "late"}, Names{"early", "switch", "late"}},
        {"a new one made, then late on", true,
         [](Scene& scene, Object&, Object& l, Names& journal) {
             // The new ticker stands behind late in the order, yet it first ticks in the following
             // frame, unlike a behaviour that is merely switched back on.
             scene.create("new").add<Ticker>(journal, "new");
             l.set_active(true);
         },
         Names{"switch", "late"}, Names{"switch", "late", "new"}},
    };
    for (const Case& c : cases) {
        Scene scene;
        Names journal;
        Object& early = scene.create("early");
        early.add<Ticker>(journal, "early");
        auto& toggler = scene.create("switch").add<Ticker>(journal, "switch");
        Object& late = scene.create("late");
        late.add<Ticker>(journal, "late");
        // Gets all three started first, so the measured frames involve switching only.
        scene.step(testing::kFrame);
        if (c.start_off) {
            early.set_active(false);
            late.set_active(false);
            scene.step(testing::kFrame);
            scene.step(testing::kFrame);
        }
        bool toggled = false;
        toggler.action = [&] {
            // std::exchange returns the old value, so the toggle fires on the first measured tick
            // only and the next frame shows its lasting effect. The action is set after the
            // warm-up steps so that it cannot fire in them.
            if (!std::exchange(toggled, true)) c.toggle(scene, early, late, journal);
        };
        journal.clear();
        scene.step(testing::kFrame);
        EXPECT_EQ(journal, c.that_frame) << c.what;
        journal.clear();
        scene.step(testing::kFrame);
        EXPECT_EQ(journal, c.next_frame) << c.what;
    }
}

// Journals the phases it takes part in; the first input phase of a Starter brings up a Late one.
struct LateSystem final : SceneSystem {
    explicit LateSystem(Scene&) {}
    std::vector<std::string>* journal = nullptr;
    void input_phase() override { journal->push_back("late.input"); }
};
struct Starter final : SceneSystem {
    explicit Starter(Scene& scene) : scene_(scene) {}
    std::vector<std::string>* journal = nullptr;
    void input_phase() override {
        journal->push_back("starter.input");
        // The first request creates the system, in the middle of the input phase. Its journal is
        // set in the same statement, before its own input_phase can run, which happens later in
        // this very phase.
        if (!std::exchange(started_, true)) scene_.system<LateSystem>().journal = journal;
    }
    void end_of_frame(float) override { journal->push_back("starter.end"); }

  private:
    Scene& scene_;
    bool started_ = false;
};

TEST(Lifecycle, ASystemTakesPartInThePhasesItOverridesFromThePhaseThatBroughtItUp) {
    Scene scene;
    std::vector<std::string> journal;
    scene.system<Starter>().journal = &journal;
    for (int frame = 0; frame < 3; ++frame) scene.step(testing::kFrame);
    EXPECT_THAT(journal,
                ElementsAre("starter.input", "late.input", "starter.end", "starter.input", "late.input",
                            "starter.end", "starter.input", "late.input", "starter.end"));
    // Asking again returns the same instance rather than a second one.
    EXPECT_EQ(&scene.system<LateSystem>(), &scene.system<LateSystem>());
}

TEST(Lifecycle, HooksRunInTheOrderBehavioursWereCreatedNotObjects) {
    Scene scene;
    std::vector<std::string> journal;
    Object& first_object = scene.create("first");
    Object& second_object = scene.create("second");
    // Components are added in the opposite order to their objects, so the two possible orders give
    // different journals.
    second_object.add<Recorder>(journal, "b");
    first_object.add<Recorder>(journal, "a");
    journal.clear();
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("b.start", "a.start"));
}

}  // namespace
}  // namespace platform
