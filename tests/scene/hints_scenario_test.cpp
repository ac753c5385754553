// The hints in the real game: each shown once ever, kept across a relaunch, never while turned off, and
// never a change to the game's clock or to any line of the trace but the dump's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/hint_coach.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;

constexpr const char* kBotRun = "press Btn_Play\nbot 120\ndump\n";

struct Watched {
    int showings = 0;
    bool clock_kept = true;  // the time scale at every showing as a run without hints has it
};

Watched watch(GameRun& run) {
    Watched w;
    bool was = false;
    while (run.step()) {
        const HintCoach* coach = HintCoach::instance.get();
        const bool shown = coach && coach->panel && coach->panel->active_in_scene();
        if (shown && !was) {
            ++w.showings;
            const float scale = run.scene().time().time_scale;
            w.clock_kept = w.clock_kept && (scale == 1 || scale == 2);
        }
        was = shown;
    }
    return w;
}

std::vector<std::string> without_dumps(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (line.rfind("dump: ", 0) != 0) kept.push_back(line);
    return kept;
}

TEST(HintsScenario, EachHintShowsOnceEverAndNeverAgainAfterARelaunch) {
    Watched w;
    nlohmann::json seen;
    int stored = 0;
    {
        GameRun first(kBotRun, {.stored = {{"DIFFICULTY", 3}}});
        w = watch(first);
        seen = first.dumps().at(0)["hintsSeen"];
        stored = first.dumps().at(0)["prefs"]["HintsSeen"];
    }
    // The first block's (a tap block here), then one for each other family that comes up.
    EXPECT_EQ(seen.front(), "first");
    EXPECT_GE(seen.size(), 3u);
    EXPECT_EQ(w.showings, static_cast<int>(seen.size()) - 1);  // the first block's counts for its family
    EXPECT_TRUE(w.clock_kept);

    GameRun again(kBotRun, {.stored = {{"DIFFICULTY", 3}, {"HintsSeen", stored}}});
    EXPECT_EQ(watch(again).showings, 0);
    EXPECT_EQ(again.dumps().at(0)["prefs"]["HintsSeen"], stored);
}

TEST(HintsScenario, TurnedOffTheyShowNothingStoreNothingAndTheTraceIsTheSame) {
    // One game at a time: the scene's pieces are found through instances of their own.
    std::vector<std::string> with_hints;
    {
        GameRun on(kBotRun, {.stored = {{"DIFFICULTY", 3}}});
        EXPECT_GT(watch(on).showings, 0);
        with_hints = without_dumps(on.lines());
    }
    GameRun off(kBotRun, {.stored = {{"DIFFICULTY", 3}, {"Hints", 0}}});
    EXPECT_EQ(watch(off).showings, 0);
    EXPECT_FALSE(off.dumps().at(0)["prefs"].contains("HintsSeen"));
    EXPECT_EQ(off.dumps().at(0)["hintsSeen"], nlohmann::json::array());
    EXPECT_EQ(without_dumps(off.lines()), with_hints);
}

TEST(HintsScenario, TheOptionsSwitchTurnsThemOffAndStoresOnlyAChange) {
    GameRun run("press Btn_Options\ndump\npress Hints\ndump\n");
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_FALSE(dumps[0]["prefs"].contains("Hints"));
    EXPECT_EQ(dumps[1]["prefs"]["Hints"], 0);
}

}  // namespace
