/*
 * Pins down when a scene calls the hooks of its behaviours, and in what order. The tests build
 * small object trees whose behaviours append to a journal of strings, then compare that journal
 * after activity changes, removals and calls to step. Creation and activation are journalled at
 * once unless a Build scope holds them back, while the start hook and removal wait for step. The
 * later tests read back the order of phases within a frame and the order between behaviours.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated"));
    EXPECT_FALSE(r.started());
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated", "a.start"));
    EXPECT_EQ(r.frames, 1);
}

TEST(Lifecycle, ObjectCreatedInactiveActivatesSynchronouslyAndStartsOnlyWhenActive) {
    Scene scene;
    std::vector<std::string> journal;
    Object& o = scene.create("o");
    // Comes before the add, so the behaviour is created on an inactive object and its activation
    // is held back.
    o.set_active(false);
    auto& r = o.add<Recorder>(journal, "a");
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("a.created"));
    EXPECT_EQ(r.frames, 0);

    // Activation runs inside this call, but the start hook still waits for the next step.
    o.set_active(true);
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
    journal.clear();

    parent.set_active(false);
    EXPECT_THAT(journal, ElementsAre("c.deactivated"));
    // The child's own flag stays set; only the effective state follows the parent. That is why
    // reactivating the parent is enough to bring the child back.
    EXPECT_TRUE(child.active_self());
    EXPECT_FALSE(child.active_in_scene());
    const int frames = r.frames;
    scene.step(testing::kFrame);
    EXPECT_EQ(r.frames, frames) << "ticked while its parent was inactive";
    parent.set_active(true);
    EXPECT_THAT(journal, ElementsAre("c.deactivated", "c.activated"));

    // The tree is active again here, so its removal must journal a deactivation before the removed
    // hook.
    journal.clear();
    scene.remove(parent);
    EXPECT_TRUE(journal.empty()) << "removal waits for the end of the frame";
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("c.deactivated", "c.removed"));
}

TEST(Lifecycle, BuildScopeCreatesBehavioursAfterTheWholeTreeInSceneOrder) {
    Scene scene;
    std::vector<std::string> journal;
    {
        // Holds back the created and activated hooks until the scope closes, so the journal is
        // still empty inside it. The closing brace is what releases them, and the check after it
        // depends on that.
        Scene::Build build(scene);
        Object& a = scene.create("a");
        a.add<Recorder>(journal, "a");
        Object& b = scene.create("b", &a);
        b.set_active(false);
        b.add<Recorder>(journal, "b");
        scene.create("c", &a).add<Recorder>(journal, "c");
        EXPECT_TRUE(journal.empty());
    }
    // Follows the tree, parent before children and siblings in order. Each behaviour gets its
    // created and activated hooks together before the next one has its turn, and b, being
    // inactive, gets only the first.
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated", "b.created", "c.created", "c.activated"));
}

TEST(Lifecycle, DisabledBehaviourDoesNotTickAndReEnablingActivatesIt) {
    Scene scene;
    std::vector<std::string> journal;
    auto& r = scene.create("o").add<Recorder>(journal, "a");
    // Disabled before its first frame, so the start hook is still owed. It runs once, in the first
    // step after the behaviour is enabled again.
    r.set_enabled(false);
    scene.step(testing::kFrame);
    EXPECT_EQ(r.frames, 0);
    EXPECT_FALSE(r.started());
    r.set_enabled(true);
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("a.created", "a.activated", "a.deactivated", "a.activated", "a.start"));
    EXPECT_EQ(r.frames, 1);
}

// Journals the phase of each hook so the frame's order can be read back.
class PhaseProbe final : public Behaviour {
  public:
    explicit PhaseProbe(std::vector<std::string>& journal) : journal_(journal) {
        // Registers the method under the name that invoke uses in on_start.
        expose("Delayed", &PhaseProbe::Delayed);
    }
    void Delayed() { journal_.push_back("delayed"); }

  protected:
    void on_start() override {
        journal_.push_back("start");
        // A delay of zero still does not run at once: the call lands in the second frame, after
        // the frame hook.
        invoke("Delayed", 0);
        start_routine(Wait());
    }
    void on_physics_tick() override { journal_.push_back("physics"); }
    void on_frame() override { journal_.push_back("frame"); }
    void on_late_frame() override { journal_.push_back("late"); }

  private:
    Routine Wait() {
        // Puts off the rest of the routine to the following frame, where it runs after the delayed
        // call and before animation.
        co_await next_frame();
        journal_.push_back("routine");
    }
    std::vector<std::string>& journal_;
};

struct PhaseSystem final : SceneSystem {
    explicit PhaseSystem(Scene&) {}
    // The hooks use this without a null check, so it must be set before the first step.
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
    // Each step of 0.02 seconds brings exactly one physics tick and one physics step, which keeps
    // the expected list fixed.
    scene.step(0.02f);
    scene.step(0.02f);
    // The first nine entries are frame one, the only one with a start. The other ten are frame
    // two, where the delayed call and the routine join in.
    EXPECT_THAT(journal, ElementsAre("input", "start", "physics", "step", "frame", "animate", "late", "draw",
                                     "end", "input", "physics", "step", "frame", "delayed", "routine",
                                     "animate", "late", "draw", "end"));
}

TEST(Lifecycle, HooksRunInTheOrderBehavioursWereCreatedNotObjects) {
    Scene scene;
    std::vector<std::string> journal;
    Object& first_object = scene.create("first");
    Object& second_object = scene.create("second");
    // The second object gets its behaviour first, so b starts before a although its object was
    // created later.
    second_object.add<Recorder>(journal, "b");
    first_object.add<Recorder>(journal, "a");
    journal.clear();
    scene.step(testing::kFrame);
    EXPECT_THAT(journal, ElementsAre("b.start", "a.start"));
}

}  // namespace
}  // namespace platform
