// Played through the runner: the way from a death to the next run with the fewest taps, "No thanks" on
// the revive offer, a tap that finishes the result's count, and the double-coins offer only when there
// are coins to double.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;
using scene_testing::RunSettings;

// Eight blocks on the hardest level, then the spike ends the run about forty-six seconds in; a second
// later the offer (a revive owned) or the result, still counting a second after that.
constexpr const char* kEightBlocksThenStill = "press Btn_Play\nbot 8\n";
constexpr const char* kTapTheCard = "tap 540 960\n";  // the card's middle, between its figures
const RunSettings kHard{.seed = 5, .stored = {{"DIFFICULTY", 3}}};

RunSettings with_revive() {
    RunSettings settings = kHard;
    settings.stored.push_back({"Revive", 1});
    return settings;
}

TEST(DeathToNextRun, NoThanksThenPlayAgainCreditsTheCoinsOnceAndKeepsTheRevive) {
    std::string script = std::string(kEightBlocksThenStill) + "wait 47\ndump\npress Btn_NoThanks\ndump\n";
    script += std::string(kTapTheCard) + "dump\npress Btn_Retry\nframes 1\ndump\nbot 1\ndump\n";
    GameRun run(script, with_revive());
    run.run_to_end();
    const std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 5u);
    const nlohmann::json& offer = dumps[0];
    ASSERT_EQ(offer["screen"], "revive");
    EXPECT_EQ(offer["controls"], (nlohmann::json{"Btn_Revive", "Btn_NoThanks"}));

    const nlohmann::json& counting = dumps[1];
    ASSERT_EQ(counting["screen"], "result");
    EXPECT_EQ(counting["controls"], nlohmann::json::array()) << "nothing to press while the figures count";
    EXPECT_EQ(counting["gm"]["Revive"], 1);
    EXPECT_EQ(counting["prefs"]["Revive"], 1);

    const nlohmann::json& counted = dumps[2];
    ASSERT_EQ(counted["screen"], "result");
    EXPECT_EQ(std::stoi(counted["result"][0].get<std::string>()), counted["score"].get<int>());
    EXPECT_EQ(std::stoi(counted["result"][1].get<std::string>()), counted["maxCombo"].get<int>());
    const int earned = std::stoi(counted["result"][2].get<std::string>());
    ASSERT_GT(earned, 0);
    EXPECT_EQ(counted["controls"], (nlohmann::json{"Btn_DoubleMoney", "Btn_Retry", "Btn_Challenge"}));
    EXPECT_EQ(counted["coins"], offer["coins"]) << "nothing credited yet";

    const nlohmann::json& again = dumps[3];
    EXPECT_EQ(again["screen"], "run");
    EXPECT_EQ(again["coins"], offer["coins"].get<int>() + earned);
    EXPECT_EQ(again["gm"]["Revive"], 1);
    EXPECT_EQ(again["prefs"]["Revive"], 1);
    EXPECT_EQ(dumps[4]["blockCount"], 1) << "the next run strikes";
    EXPECT_EQ(dumps[4]["coins"], again["coins"]) << "credited once";
}

TEST(DeathToNextRun, AFinishedCountCreditsWhatAFullOneDoes) {
    const struct {
        const char* what;
        const char* before_the_way_out;
    } cases[] = {{"the full count", "wait 5\n"}, {"a tap on the card", "tap 540 960\nwait 2\n"}};
    std::vector<int> credited;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run(std::string(kEightBlocksThenStill) + "wait 47\ndump\n" + c.before_the_way_out +
                        "press Btn_MainMenu\ndump\n",
                    kHard);
        run.run_to_end();
        const std::vector<nlohmann::json> dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u);
        ASSERT_EQ(dumps[0]["screen"], "result");
        ASSERT_EQ(dumps[0]["controls"], nlohmann::json::array()) << "still counting";
        EXPECT_EQ(dumps[1]["gm"]["Coin"], dumps[1]["coins"]);
        credited.push_back(dumps[1]["coins"].get<int>() - dumps[0]["coins"].get<int>());
    }
    ASSERT_EQ(credited.size(), 2u);
    EXPECT_GT(credited[0], 0);
    EXPECT_EQ(credited[1], credited[0]);
}

TEST(DeathToNextRun, ARunThatEarnedNoCoinsOffersNoAdvertToDoubleThem) {
    GameRun run("press Btn_Play\nwait 60\ndump\nwait 2\ndump\n", kHard);
    run.run_to_end();
    const std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    for (const nlohmann::json& d : dumps) {
        ASSERT_EQ(d["screen"], "result");
        EXPECT_EQ(d["result"][2], "0000");
        EXPECT_EQ(d["controls"], (nlohmann::json{"Btn_MainMenu", "Btn_Retry", "Btn_Challenge"}));
    }
}

}  // namespace
