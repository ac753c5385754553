#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/scene.h"
#include "scene_fixture.h"

namespace platform {
namespace {

using testing::advance;
using testing::kFrame;

class Caller final : public Behaviour {
public:
    Caller() { expose("Ring", &Caller::Ring); }
    void Ring() {
        ++rings;
        if (shared_count) ++*shared_count;
        rang_at = scene().time().time;
    }
    void later(std::string_view method, float delay) { invoke(method, delay); }
    void cancel(std::string_view method) { cancel_invoke(method); }
    bool waiting(std::string_view method) const { return is_invoking(method); }
    int rings = 0;
    int* shared_count = nullptr;  // outlives the behaviour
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
    EXPECT_NEAR(c.rang_at, 0.5, kFrame);
    EXPECT_FALSE(c.waiting("Ring"));
}

TEST(DelayedCall, WaitsWhilePausedAndFiresWhileTheObjectIsInactive) {
    Scene scene;
    auto& c = scene.create("o").add<Caller>();
    c.later("Ring", 0.2f);
    scene.time().time_scale = 0;
    advance(scene, 1.0f);
    EXPECT_EQ(c.rings, 0);
    scene.time().time_scale = 1;
    c.object().set_active(false);
    advance(scene, 0.3f);
    EXPECT_EQ(c.rings, 1);
}

TEST(DelayedCall, NeverFiresAfterRemoval) {
    Scene scene;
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
    c.cancel("Other");
    advance(scene, 0.15f);
    EXPECT_EQ(c.rings, 1);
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
    c.later("Ring", 0);
    EXPECT_EQ(c.rings, 0);
    scene.step(kFrame);
    EXPECT_EQ(c.rings, 1);
}

}  // namespace
}  // namespace platform
