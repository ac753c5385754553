// The monkey plays every screen through the touch path and stops at the first broken invariant.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/flow/game_manager.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/input/swipe_detector.h"
#include "platform/scene.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;

// These tests run the game inside the test process with a script that includes a monkey line.
// Where the game is right, GameRun plays to the end and the printed lines are examined. Where
// something must be found, the test first steps some frames, then spoils one value by hand in the
// scene or in a shared instance such as GameManager's, and lets the run go on with failure
// allowed. The runner's error then has to name what was spoiled. The stepping comes first because
// the spoiling needs a game that is already up.
TEST(Monkey, PlaysItsEventsAndEndsWithItsLineAndItsCoverage) {
    GameRun run("monkey 3000 3\n");
    run.run_to_end();
    const auto lines = run.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[lines.size() - 2].starts_with("monkey: {\"events\":3000,")) << lines[lines.size() - 2];
    ASSERT_TRUE(lines.back().starts_with("coverage: ")) << lines.back();
    const nlohmann::json coverage = nlohmann::json::parse(lines.back().substr(10));
    // From the menu it plays runs to their end.
    EXPECT_GT(coverage["frames"]["run"], 0);
    EXPECT_GT(coverage["runsFinished"], 0);
    EXPECT_GT(coverage["resultsShown"], 0);
    EXPECT_EQ(coverage["frames"].size(), 8u) << "every screen, reached or not";
    EXPECT_FALSE(run.runner().error());
}

TEST(Monkey, FindsNothingWrongWhereTheGameIsRight) {
    const struct {
        const char* name;
        const char* script;
    } cases[] = {
        {"as the first line, with coins stored", "monkey 50 1\n"},
        {"right after Play again", "press Btn_Play\nwait 40\nwait 15\npress Btn_Retry\nmonkey 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The highest level and a stock of coins are stored before the launch, unlike the other
        // tests, which start from GameRun's defaults.
        GameRun run(c.script, {.stored = {{"DIFFICULTY", 3}, {"coin", 5000}}});
        run.run_to_end();
        EXPECT_FALSE(run.runner().error());
        const auto lines = run.lines();
        // The absence of an error alone would not show that the monkey ran, so its closing line
        // has to be there as well.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.starts_with("monkey: {"); }));
    }
}

// Every entry spoils one thing and names the words expected in the error. Each gets its own
// GameRun, so nothing spoiled in one case reaches the next.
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
             // Held and stored counts are both set to -1. If only one were changed, the mismatch
             // between them would be broken too, as in the coin entry above.
             GameManager::instance->Revive = -1;
             s.prefs().set_int("Revive", -1);
         },
         "Revive is -1"},
        {"swiping left on under the pause dialog",
         [](platform::Scene&) {
             // Swiping is turned back on after the dialog is shown, so that the two are on
             // together when the monkey checks.
             GameManager::instance->PauseDialog->set_active(true);
             SwipeDetector::instance->canSwipe = true;
         },
         "swiping is on while the pause dialog is open"},
        {"the pause dialog up without the layer that shuts the menu off",
         [](platform::Scene&) { GameManager::instance->PauseDialog->set_active(true); },
         "answers a tap under the paused screen"},
        {"a knife launched on the menu",
         [](platform::Scene& s) {
             // The knife is made from the generator's own prefab and under its own parent, so it
             // counts as one that was launched, while no run is being played.
             const FlyingKnifeGenerator& knives = *FlyingKnifeGenerator::instance;
             s.instantiate(knives.Knifeprefab[0], {0, 0, 0}, 0, knives.KnifeParent.get());
         },
         "1 knives fly outside a run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run("frames 5\nmonkey 1000 1\n");
        // Five steps for the script's "frames 5", so the state is spoiled as the monkey is about
        // to start.
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.step());
        c.breaks(run.scene());
        run.run_to_end_allowing_failure();
        // Has to hold before the error is dereferenced below.
        ASSERT_TRUE(run.runner().error());
        EXPECT_NE(run.runner().error()->message.find(c.said), std::string::npos)
            << run.runner().error()->message;
        bool logged = false;
        for (const std::string& line : run.lines()) logged |= line.starts_with("error: monkey: ");
        EXPECT_TRUE(logged);
    }
}

// Ten steps, so the monkey is already under way when the count rises. The held and stored values
// both become 6, which leaves the limit as the only rule broken.
TEST(Monkey, AnItemCountRisingAboveItsLimitIsBroken) {
    GameRun run("frames 5\nmonkey 1000 1\n");
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.step());
    GameManager::instance->Revive = 6;
    run.scene().prefs().set_int("Revive", 6);
    run.run_to_end_allowing_failure();
    ASSERT_TRUE(run.runner().error());
    EXPECT_NE(run.runner().error()->message.find("is 6, above its limit of"), std::string::npos)
        << run.runner().error()->message;
}

TEST(Monkey, ABrokenInvariantShowsTheEventsBeforeItAndWritesAReplayFromAFreshLaunch) {
    const std::filesystem::path replay = testing::TempDir() + "monkey_replay.txt";
    // A file left by an earlier run could otherwise be taken for this one's.
    std::filesystem::remove(replay);
    GameRun run("frames 5\nmonkey 1000 1 " + replay.string() + "\n");
    // Well past the five opening frames, so the monkey has played events for the report to list.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(run.step());
    run.scene().time().time_scale = 0.5f;
    run.run_to_end_allowing_failure();
    ASSERT_TRUE(run.runner().error());
    int events = 0;
    for (const std::string& line : run.lines()) events += line.starts_with("log: monkey: event ");
    EXPECT_GT(events, 0);
    // The report is limited to the latest 50 events, however many came before.
    EXPECT_LE(events, 50);

    std::ifstream in(replay);
    ASSERT_TRUE(in) << replay;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("#")) lines.push_back(line);
    // The opening frames line, at least one line for the events, and the closing check.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "frames 5") << "the script's lines before the monkey come first";
    EXPECT_EQ(lines.back(), "monkey 0") << "and the last checks the invariants";
    // Every line is one the runner takes; the time scale was broken by hand, so the replay finds nothing.
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    GameRun again(text);
    again.run_to_end();
}

}  // namespace
