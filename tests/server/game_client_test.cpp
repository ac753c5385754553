// The game as the boards' client against the real server: a headless run's replay sent in the background,
// verified and ranked by the server, shown on the game's board page with the player's rank, and watched
// from there; a daily column's run is ranked on that day's board too.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/server/server_process.h"
#include "tests/support/headless_folder.h"

namespace {

using server_test::Launch;
using server_test::ServerProcess;
using test_support::HeadlessFolder;

constexpr const char* kToMenu = "wait 60\npress Btn_MainMenu\nwait 2\nworld sync\nframes 1\n";

TEST(GameClient, ARunIsRankedOnTheRealServerAndFoundAndWatchedOnTheBoardPage) {
    HeadlessFolder folder("game_client");
    ServerProcess server(
        Launch{{"--data", folder.at("data"), "--submit-rate", "0", "--read-rate", "0"}, std::nullopt},
        folder.at("server.log"));
    ASSERT_TRUE(server.started()) << folder.read("server.log");
    const std::string address = " --server http://127.0.0.1:" + std::to_string(server.port());
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");

    const auto played =
        folder.play(std::string("world name Ann B\npress Btn_Play\nbot 20\n") + kToMenu +
                        "press Btn_World\nworld sync\nframes 1\ndump\npress Btn_WorldWatch0\nworld sync\n"
                        "frames 2\ndump\n",
                    "--prefs prefs.json", address);
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(played.lines_starting("log: world: run ranked Impossible #1").size(), 1u) << played.out;
    const auto dumps = played.dumps();
    const nlohmann::json& page = dumps.at(0)["world"];
    EXPECT_EQ(page["board"], "Impossible");
    EXPECT_EQ(page["queue"], 0);
    EXPECT_EQ(page["rank"], 1);
    ASSERT_EQ(page["rows"].size(), 1u);
    EXPECT_EQ(page["rows"][0]["name"], "Ann B");
    EXPECT_EQ(page["rows"][0]["score"], dumps.at(0)["best"]["3"]);
    EXPECT_EQ(dumps.at(1)["watching"]["level"], 3);

    const auto daily = folder.play(std::string("press Btn_Daily\nbot 10\n") + kToMenu +
                                       "press Btn_World\npress Btn_WorldNext\nworld sync\nframes 1\ndump\n",
                                   "--prefs prefs.json --date 2027-01-02", address);
    ASSERT_EQ(daily.status, 0) << daily.err;
    EXPECT_EQ(daily.lines_starting("log: world: run ranked Hard #1, daily #1").size(), 1u) << daily.out;
    const nlohmann::json board = daily.dumps().at(0)["world"];
    EXPECT_EQ(board["board"], "daily/2027-01-02");
    EXPECT_EQ(board["rank"], 1);
    ASSERT_EQ(board["rows"].size(), 1u);
    EXPECT_EQ(board["rows"][0]["name"], "Ann B");
}

}  // namespace
