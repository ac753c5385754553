/*
 * Checks calls that a behaviour schedules by method name, on the scaled scene clock or on the real
 * one. Each test adds a behaviour to a scene, schedules through it and then steps frames, since
 * calls ring during steps and not while being scheduled. The cases cover pausing, inactive and
 * removed objects, cancelling, unknown names and the order of calls that fall due in one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "scene_fixture.h"

namespace platform {
namespace {

using testing::advance;
using testing::kFrame;

// Gives the tests public ways into the scheduling methods and records each ring. The method has to
// be exposed under the same string that is later passed to invoke, because calls are found by that
// name.
class Caller final : public Behaviour {
  public:
    Caller() { expose("Ring", &Caller::Ring); }
    void Ring() {
        ++rings;
        if (shared_count) ++*shared_count;
        rang_at = scene().time().time;
    }
    void later(std::string_view method, float delay) { invoke(method, delay); }
    void later_unscaled(std::string_view method, float delay) { invoke_unscaled(method, delay); }
    void cancel(std::string_view method) { cancel_invoke(method); }
    bool waiting(std::string_view method) const { return is_invoking(method); }
    int rings = 0;
    int* shared_count = nullptr;  // outlives the behaviour
    // Scene time starts at zero or later, so -1 means it has not rung yet.
    double rang_at = -1;
};

TEST(DelayedCall, FiresAfterItsDelayInScaledTime) {
    Scene scene;
    auto& c = scene.create("o").add<Caller>();
    c.later("Ring", 0.5f);
    EXPECT_TRUE(c.waiting("Ring"));
    advance(scene, 0.45f);
    EXPECT_EQ(c.rings, 0);
    advance(scene, 0.1f);
    EXPECT_EQ(c.rings, 1);
    // A call can only ring on a frame, so it may be up to one frame later than asked.
    EXPECT_NEAR(c.rang_at, 0.5, kFrame);
    EXPECT_FALSE(c.waiting("Ring"));
}

TEST(DelayedCall, WaitsWhilePausedAndFiresWhileTheObjectIsInactive) {
    Scene scene;
    auto& c = scene.create("o").add<Caller>();
    c.later("Ring", 0.2f);
    // At scale 0 a whole second of frames adds nothing to the 0.2 seconds being waited for; the
    // 0.3 seconds after the scale returns to 1 then complete it.
    scene.time().time_scale = 0;
    advance(scene, 1.0f);
    EXPECT_EQ(c.rings, 0);
    scene.time().time_scale = 1;
    c.object().set_active(false);
    advance(scene, 0.3f);
    EXPECT_EQ(c.rings, 1);
}

TEST(DelayedCall, AnUnscaledCallCountsRealSecondsAtAnyTimeScale) {
    struct Case {
        float time_scale;
        double scaled_at;  // scene time when it rings
    };
    // The call rings after 0.3 real seconds, when scene time is 0.3 times the scale: 0 at scale 0,
    // 0.6 at scale 2 and 0.15 at scale 0.5.
    const Case cases[] = {{0, 0}, {2, 0.6}, {0.5, 0.15}};
    for (const Case& c : cases) {
        Scene scene;
        auto& caller = scene.create("o").add<Caller>();
        scene.time().time_scale = c.time_scale;
        caller.later_unscaled("Ring", 0.3f);
        advance(scene, 0.25f);
        EXPECT_EQ(caller.rings, 0) << c.time_scale;
        EXPECT_TRUE(caller.waiting("Ring"));
        advance(scene, 0.1f);
        EXPECT_EQ(caller.rings, 1) << c.time_scale;
        // At scale 2 one real frame moves scene time by two frames, hence the wider tolerance.
        EXPECT_NEAR(caller.rang_at, c.scaled_at, 2 * kFrame) << c.time_scale;
    }
}

TEST(DelayedCall, CallsOnBothClocksRunLongestOverdueFirstAndCancelAlike) {
    Scene scene;
    std::vector<std::string> order;
    struct Journal final : Behaviour {
        std::vector<std::string>* order = nullptr;
        Journal() {
            expose("Scaled", &Journal::Scaled);
            expose("Real", &Journal::Real);
        }
        void Scaled() { order->push_back("scaled"); }
        void Real() { order->push_back("real"); }
        void schedule() {
            invoke_unscaled("Real", 0.2f);
            invoke("Scaled", 0.3f);
        }
    };
    auto& j = scene.create("o").add<Journal>();
    j.order = &order;
    scene.time().time_scale = 2;
    j.schedule();
    // One long frame makes both due at once: 0.6 scaled seconds passed, so the scaled call, scheduled
    // later and for a later number, fell due 0.2 real seconds before the other.
    scene.step(0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"scaled", "real"}));

    auto& c = scene.create("c").add<Caller>();
    c.later_unscaled("Ring", 0.1f);
    c.cancel("Ring");
    // This stops only the scaled clock. The real one still passes 0.1 seconds, so a call that had
    // survived the cancel would ring here.
    scene.time().time_scale = 0;
    advance(scene, 0.3f);
    EXPECT_EQ(c.rings, 0);
}

TEST(DelayedCall, NeverFiresAfterRemoval) {
    Scene scene;
    // Kept outside the behaviour, because the behaviour cannot be read once its object has been
    // removed.
    int count = 0;
    auto& c = scene.create("o").add<Caller>();
    c.shared_count = &count;
    c.later("Ring", 0.1f);
    scene.remove(c.object());
    scene.step(kFrame);
    EXPECT_EQ(scene.delayed_calls().size(), 0u);
    testing::advance(scene, 0.5f);
    EXPECT_EQ(count, 0);
}

TEST(DelayedCall, CancelStopsOnlyTheNamedCall) {
    Scene scene;
    auto& c = scene.create("o").add<Caller>();
    c.later("Ring", 0.1f);
    c.later("Ring", 0.2f);
    // No call waits under this name, so both rings stay scheduled and the one due at 0.1 still
    // comes.
    c.cancel("Other");
    advance(scene, 0.15f);
    EXPECT_EQ(c.rings, 1);
    // Drops the ring due at 0.2, which the next advance passes at about 0.35.
    c.cancel("Ring");
    advance(scene, 0.2f);
    EXPECT_EQ(c.rings, 1);
}

TEST(DelayedCall, AnUnknownMethodIsReportedNotCalled) {
    Scene scene;
    log::Capture log;
    auto& c = scene.create("o").add<Caller>();
    c.later("Missing", 0);
    advance(scene, 0.1f);
    EXPECT_TRUE(log.contains("delayed call: no method named Missing"));
}

TEST(DelayedCall, ZeroDelayWaitsForTheNextFrame) {
    Scene scene;
    auto& c = scene.create("o").add<Caller>();
    scene.step(kFrame);
    // Even with no delay the call must not run inside invoke; it rings in the step that follows.
    c.later("Ring", 0);
    EXPECT_EQ(c.rings, 0);
    scene.step(kFrame);
    EXPECT_EQ(c.rings, 1);
}

}  // namespace
}  // namespace platform
