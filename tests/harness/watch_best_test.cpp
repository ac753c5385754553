// Each level's best run kept beside the preference file and watched from the menu, through the real
// executable: kept only when it beat the best, still there after a relaunch, a damaged one said and left
// alone; watching plays the recorded run (1x, 2x, to its end), credits nothing, and Exit brings the game
// back as it was.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/headless_folder.h"

namespace {

struct Folder : test_support::HeadlessFolder {
    Folder() : HeadlessFolder("watch") {}
};

struct Outcome {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::vector<std::string> errors;  // error: lines
};

Outcome play(const Folder& folder, const std::string& script,
             const std::string& options = "--prefs prefs.json") {
    const test_support::Launch launch = folder.play(script, options);
    return {launch.status, launch.dumps(), launch.lines_starting("error: ")};
}

bool reaches(const nlohmann::json& dump, const std::string& control) {
    for (const auto& name : dump["controls"])
        if (name == control) return true;
    return false;
}

constexpr const char* kBest = "prefs.json.best-Impossible.bfr";
// A short run on impossible to its result, then back to the menu.
constexpr const char* kRun = "press Btn_Play\nbot 5\nwait 60\ndump\npress Btn_MainMenu\nwait 2\n";

// The first run on a fresh store sets a best and so is kept; its dump holds the recorded result.
nlohmann::json keep_a_best(const Folder& folder) {
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");
    const Outcome first = play(folder, kRun);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.dumps.at(0)["screen"], "result");
    EXPECT_TRUE(folder.has(kBest));
    return first.dumps.at(0);
}

TEST(WatchBest, ABestRunIsKeptOnlyWhenItBeatsTheBestAndSurvivesARelaunch) {
    Folder folder;
    const nlohmann::json result = keep_a_best(folder);
    const std::string kept = folder.read(kBest);

    // A relaunch offers it; the menu of a level with none kept does not.
    const Outcome relaunched =
        play(folder, "wait 1\ndump\npress Btn_Difficulty\nwait 1\npress Btn_Easy\nwait 1\ndump\n");
    ASSERT_EQ(relaunched.status, 0);
    EXPECT_TRUE(reaches(relaunched.dumps.at(0), "Btn_WatchBest"));
    EXPECT_FALSE(reaches(relaunched.dumps.at(1), "Btn_WatchBest"));
    EXPECT_EQ(relaunched.dumps.at(1)["difficulty"], "Easy");

    // A run that does not beat it leaves the kept one as it is.
    folder.write("prefs.json", R"({"DIFFICULTY": 3, "BestScore_Impossible": 1000000})");
    ASSERT_EQ(play(folder, kRun).status, 0);
    EXPECT_EQ(folder.read(kBest), kept);
    EXPECT_GT(result["score"].get<int>(), 0);
}

// "Play again" keeps the runs before in the same replay, whose stored values are from before the first:
// a second run that beats those but not the first run's best must not replace it.
TEST(WatchBest, APlayAgainRunShortOfTheBestJustSetIsNotKept) {
    Folder folder;
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");
    const Outcome played =
        play(folder,
             "press Btn_Play\nbot 30\nwait 200\ndump\npress Btn_Retry\nwait 1\nbot 3\nwait 200\n"
             "dump\npress Btn_MainMenu\nwait 2\npress Btn_WatchBest\nframes 1\n"
             "press Btn_WatchSkip\nframes 1\ndump\n");
    ASSERT_EQ(played.status, 0);
    ASSERT_EQ(played.dumps.size(), 3u);
    const int first = played.dumps[0]["score"], second = played.dumps[1]["score"];
    ASSERT_GT(first, second);
    ASSERT_GT(second, 0);
    EXPECT_EQ(played.dumps[2]["screen"], "result");
    EXPECT_EQ(played.dumps[2]["score"], first);
}

TEST(WatchBest, WatchingPlaysTheRunAtOneAndTwoFramesAFrameToItsResultAndCreditsNothing) {
    Folder folder;
    const nlohmann::json recorded = keep_a_best(folder);
    const std::string prefs = folder.read("prefs.json");
    const std::string kept = folder.read(kBest);

    const Outcome watched = play(folder,
                                 "wait 1\ndump\npress Btn_WatchBest\nframes 10\ndump\npress Btn_WatchSpeed\n"
                                 "frames 10\ndump\npress Btn_WatchSkip\nframes 1\ndump\nwait 2\n"
                                 "press Btn_WatchExit\nframes 2\ndump\n");
    ASSERT_EQ(watched.status, 0);
    ASSERT_EQ(watched.dumps.size(), 5u);
    const nlohmann::json &before = watched.dumps[0], &one = watched.dumps[1], &two = watched.dumps[2],
                         &end = watched.dumps[3], &after = watched.dumps[4];
    EXPECT_TRUE(before["watching"].is_null());

    ASSERT_TRUE(one["watching"].is_object());
    EXPECT_EQ(one["watching"]["level"], 3);
    EXPECT_EQ(one["watching"]["speed"], 1);
    EXPECT_EQ(one["controls"], nlohmann::json({"Btn_WatchSpeed", "Btn_WatchSkip", "Btn_WatchExit"}));
    // The press's frames (the tap's down and up) and ten more, two recorded frames each at 2x.
    const int at_one = one["watching"]["frame"];
    EXPECT_EQ(two["watching"]["speed"], 2);
    EXPECT_EQ(two["watching"]["frame"].get<int>() - at_one, 2 * 12);

    // The skip ends on the recorded result, in the recorded last frame.
    EXPECT_EQ(end["screen"], "result");
    EXPECT_EQ(end["watching"]["frame"], end["watching"]["frames"]);
    EXPECT_EQ(end["score"], recorded["score"]);
    EXPECT_EQ(end["blockCount"], recorded["blockCount"]);

    // Back on the menu with the game as it was; nothing stored changed, on disk or in the game.
    EXPECT_TRUE(after["watching"].is_null());
    EXPECT_EQ(after["screen"], "menu");
    for (const char* key : {"coins", "gm", "best", "history", "items", "prefs", "daily"})
        EXPECT_EQ(after[key], before[key]) << key;
    EXPECT_TRUE(reaches(after, "Btn_WatchBest"));
    EXPECT_EQ(folder.read("prefs.json"), prefs);
    EXPECT_EQ(folder.read(kBest), kept);
}

// The watcher alone hears the player: the monkey, let loose from the watch's first frames, checks every
// tap against what the watcher reaches, and none of the replayed run's controls answers.
TEST(WatchBest, WhileARunIsWatchedNoneOfItsOwnControlsAnswersATap) {
    Folder folder;
    keep_a_best(folder);
    const Outcome watched = play(folder, "wait 1\npress Btn_WatchBest\nframes 10\ndump\nmonkey 400 1\n");
    EXPECT_EQ(watched.status, 0);
    EXPECT_EQ(watched.errors, std::vector<std::string>{});
    ASSERT_EQ(watched.dumps.size(), 1u);
    EXPECT_EQ(watched.dumps[0]["screen"], "run");
    EXPECT_TRUE(watched.dumps[0]["watching"].is_object());
}

TEST(WatchBest, AKeptRunThatCannotBeWatchedIsSaidAndLeftAloneAndTheGameGoesOn) {
    Folder folder;
    keep_a_best(folder);
    std::string kept = folder.read(kBest);
    const struct {
        const char* name;
        std::string bytes;
    } damage[] = {
        {"cut", kept.substr(0, kept.size() / 2)},
        {"flipped",
         [&] {
             std::string b = kept;
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
             return b;
         }()},
        {"garbage", "not a replay at all"},
    };
    for (const auto& c : damage) {
        folder.write(kBest, c.bytes);
        const std::string prefs = folder.read("prefs.json");
        const Outcome outcome = play(folder, "wait 1\ndump\npress Btn_Play\nwait 1\ndump\n");
        EXPECT_EQ(outcome.status, 0) << c.name;
        ASSERT_EQ(outcome.dumps.size(), 2u) << c.name;
        EXPECT_FALSE(reaches(outcome.dumps[0], "Btn_WatchBest")) << c.name;
        EXPECT_EQ(outcome.dumps[1]["screen"], "run") << c.name;
        ASSERT_EQ(outcome.errors.size(), 1u) << c.name;
        EXPECT_NE(outcome.errors[0].find(kBest), std::string::npos) << outcome.errors[0];
        EXPECT_NE(outcome.errors[0].find("cannot be watched"), std::string::npos) << outcome.errors[0];
        EXPECT_EQ(folder.read(kBest), c.bytes) << c.name;  // left alone
        EXPECT_EQ(nlohmann::json::parse(folder.read("prefs.json"))["coin"],
                  nlohmann::json::parse(prefs)["coin"])
            << c.name;
    }
}

}  // namespace
