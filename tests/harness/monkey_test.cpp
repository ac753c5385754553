// The monkey plays every screen through the touch path and stops at the first broken invariant.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/flow/game_manager.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/input/swipe_detector.h"
#include "platform/scene.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;

TEST(Monkey, PlaysItsEventsAndEndsWithItsLine) {
    GameRun run("monkey 400 3\n");
    run.run_to_end();
    ASSERT_FALSE(run.lines().empty());
    EXPECT_TRUE(run.lines().back().starts_with("monkey: {\"events\":400,")) << run.lines().back();
    EXPECT_FALSE(run.runner().error());
}

TEST(Monkey, StopsAtTheFirstBrokenInvariantWithAnErrorLine) {
    const struct {
        const char* name;
        std::function<void(platform::Scene&)> breaks;
        const char* said;
    } cases[] = {
        {"a time scale of one half", [](platform::Scene& s) { s.time().time_scale = 0.5f; },
         "the time scale is 0.5"},
        {"coins held but not stored", [](platform::Scene&) { GameManager::instance->Coin = 30; },
         "coin is 30 but 0 is stored"},
        {"a negative item count",
         [](platform::Scene& s) {
             GameManager::instance->Revive = -1;
             s.prefs().set_int("Revive", -1);
         },
         "Revive is -1"},
        {"swiping left on under the pause dialog",
         [](platform::Scene&) {
             GameManager::instance->PauseDialog->set_active(true);
             SwipeDetector::instance->canSwipe = true;
         },
         "swiping is on while the pause dialog is open"},
        {"a knife launched on the menu",
         [](platform::Scene& s) {
             const FlyingKnifeGenerator& knives = *FlyingKnifeGenerator::instance;
             s.instantiate(knives.Knifeprefab[0], {0, 0, 0}, 0, knives.KnifeParent.get());
         },
         "1 knives fly outside a run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run("frames 5\nmonkey 1000 1\n");
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.step());
        c.breaks(run.scene());
        run.run_to_end_allowing_failure();
        ASSERT_TRUE(run.runner().error());
        EXPECT_NE(run.runner().error()->message.find(c.said), std::string::npos)
            << run.runner().error()->message;
        bool logged = false;
        for (const std::string& line : run.lines()) logged |= line.starts_with("error: monkey: ");
        EXPECT_TRUE(logged);
    }
}

}  // namespace
