// Practice from the catalogue in the real game: a column of one entry's kinds with no spike, no knives
// and no items, that credits nothing, stores nothing and leaves the next run as it would have been.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/flow/practice_run.h"
#include "game/hazards/spike_handler.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;

const std::vector<std::pair<std::string, int>> kOwned = {
    {"coin", 250}, {"Potion", 2}, {"ScoreBooster", 1}, {"BoostStarter", 1}, {"Revive", 1}};

struct Watched {
    bool spike_seen = false;
    bool knife_seen = false;
};

Watched watch(GameRun& run) {
    Watched w;
    while (run.step()) {
        const PracticeRun* practice = PracticeRun::instance.get();
        if (!practice || !practice->Practicing()) continue;
        const Spike_Handler* spike = Spike_Handler::instance.get();
        w.spike_seen = w.spike_seen || (spike && spike->object().active_in_scene());
        w.knife_seen = w.knife_seen || (!run.dumps().empty() && !run.dumps().back()["knives"].empty());
    }
    return w;
}

TEST(PracticeScenario, APracticeColumnCreditsNothingStoresNothingAndEndsBackInTheCatalogue) {
    // Long enough for knives and the spike to come in a run; the bot strikes flawlessly, the waits let
    // the stun of a wrong strike and the spike's time pass.
    GameRun run(
        "press Btn_Catalogue\nframes 2\ndump\npress Practice_Reverse\nframes 2\ndump\nbot 60\nswipe up\nwait "
        "20\ndump\npress Btn_PracticeEnd\nframes 2\ndump\n",
        {.stored = kOwned});
    const Watched w = watch(run);
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    const nlohmann::json& before = dumps[0];
    EXPECT_EQ(dumps[1]["practice"],
              (nlohmann::json{{"name", "Reverse"}, {"kinds", {"Reverse_Left", "Reverse_Right"}}}));
    EXPECT_EQ(dumps[1]["screen"], "run");
    EXPECT_EQ(dumps[1]["controls"], (nlohmann::json{"Btn_Pause", "Btn_PracticeEnd"})) << "no item controls";
    for (const auto& kind : dumps[2]["column"])
        EXPECT_TRUE(kind == "Reverse_Left" || kind == "Reverse_Right");
    EXPECT_GE(dumps[2]["blockCount"], 60);
    EXPECT_EQ(dumps[2]["hearts"], 3);
    EXPECT_FALSE(w.spike_seen);
    EXPECT_FALSE(w.knife_seen);
    EXPECT_EQ(dumps[3]["practice"], nullptr);
    EXPECT_EQ(dumps[3]["screen"], "catalogue");
    EXPECT_EQ(dumps[3]["prefs"], before["prefs"])
        << "nothing stored: no coins, best, history, items or hints";
    EXPECT_EQ(dumps[3]["gm"], before["gm"]);
}

// However practice ends, the run after it is the level's own: its kinds, its spike, its hints.
TEST(PracticeScenario, TheRunAfterPracticeIsTheLevelsOwnHoweverPracticeEnded) {
    for (const char* leave :
         {"press Btn_PracticeEnd\npress Btn_CatalogueClose\n",
          "press Btn_Pause\npress Btn_Restart\nframes 2\ndump\npress Btn_Pause\npress Btn_Menu\n"}) {
        SCOPED_TRACE(leave);
        GameRun run("press Btn_Catalogue\nframes 2\npress Practice_Rotating\nbot 10\n" + std::string(leave) +
                    "frames 2\npress Btn_Play\nframes 30\ndump\n");
        EXPECT_FALSE(watch(run).spike_seen) << "not even after a restart";
        run.run_to_end();
        const auto dumps = run.dumps();
        ASSERT_FALSE(dumps.empty());
        if (dumps.size() == 2) {
            EXPECT_EQ(dumps[0]["practice"]["name"], "Rotating") << "a restart practises on";
        }
        const nlohmann::json& after = dumps.back();
        EXPECT_EQ(after["practice"], nullptr);
        EXPECT_EQ(after["spikeMove"], true);
        std::set<std::string> kinds(after["column"].begin(), after["column"].end());
        for (const char* rotating : {"Rotate_right", "Rotate_left"}) EXPECT_FALSE(kinds.contains(rotating));
        ASSERT_FALSE(after["hintsSeen"].empty()) << "hints back on";
        EXPECT_EQ(after["hintsSeen"][0], "first");
    }
}

}  // namespace
