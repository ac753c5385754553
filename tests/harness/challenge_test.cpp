// Challenges through the real executable: a finished run's challenge goes on the clipboard, --challenge
// opens it on another launch, and its run is the same column, credits what any run credits, and has the
// ghost follow the challenger's depth; a text that is no challenge is refused, and nothing else changes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/headless_folder.h"

namespace {

struct Outcome {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string out;
    std::string err;
};

class Folder : public test_support::HeadlessFolder {
  public:
    Folder() : HeadlessFolder("challenge") {}
    // The script run headless in the folder; the challenge's text, when given, through a file so that no
    // shell reads it.
    Outcome play(const std::string& script, const std::string& options,
                 const std::string* challenge = nullptr) const {
        std::string extra;
        if (challenge) {
            write("challenge.txt", *challenge);
            extra = " --challenge \"$(cat challenge.txt)\"";
        }
        const test_support::Launch launch = HeadlessFolder::play(script, options, extra);
        return {launch.status, launch.dumps(), launch.out, launch.err};
    }
};

bool has(const nlohmann::json& controls, const std::string& name) {
    for (const auto& c : controls)
        if (c == name) return true;
    return false;
}

// A run on hard from the menu: its column as it began, its depth at two moments, its result, the
// challenge made of it, and the coins taken.
const char* const kChallengerRun =
    "press Btn_Play\ndump\nbot 6\ndump\nbot 6\ndump\nwait 120\ndump\npress Btn_Challenge\ndump\n"
    "press Btn_MainMenu\nwait 1\ndump\n";

struct Challenger {
    Outcome run;
    std::string text;
};

Challenger challenge_made(const Folder& folder, const std::string& options) {
    folder.write("hard.json", R"({"DIFFICULTY": 2})");
    Challenger c{folder.play(kChallengerRun, "--seed 7 --prefs hard.json " + options), ""};
    EXPECT_EQ(c.run.status, 0) << c.run.err;
    if (c.run.dumps.size() != 6) {
        ADD_FAILURE() << c.run.out;
        return c;
    }
    EXPECT_EQ(c.run.dumps[3]["screen"], "result");
    EXPECT_TRUE(has(c.run.dumps[3]["controls"], "Btn_Challenge"));
    EXPECT_TRUE(c.run.dumps[3]["clipboard"].is_null());
    c.text = c.run.dumps[4]["clipboard"].get<std::string>();
    return c;
}

TEST(Challenge, OpenedOnAnotherLaunchItPlaysTheSameColumnAndPutsThePlayersLevelBack) {
    Folder folder;
    const Challenger challenger = challenge_made(folder, "--record run.bfr");
    ASSERT_FALSE(challenger.text.empty());
    const int score = challenger.run.dumps[3]["score"];
    EXPECT_EQ(challenger.text.rfind("blockfall:challenge:v1:2:", 0), 0u) << challenger.text;

    folder.write("easy.json", R"({"DIFFICULTY": 0, "coin": 30})");
    const Outcome opened = folder.play(
        "dump\npress Btn_BeatChallenge\ndump\nbot 6\nbot 6\nwait 120\ndump\npress Btn_MainMenu\nwait "
        "1\ndump\n",
        "--seed 99 --prefs easy.json", &challenger.text);
    ASSERT_EQ(opened.status, 0) << opened.err;
    ASSERT_EQ(opened.dumps.size(), 4u);
    const nlohmann::json& menu = opened.dumps[0];
    EXPECT_TRUE(has(menu["controls"], "Btn_BeatChallenge"));
    EXPECT_EQ(menu["challenge"]["level"], 2);
    EXPECT_EQ(menu["challenge"]["score"], score);
    EXPECT_EQ(menu["challenge"]["hasReplay"], true);
    EXPECT_NE(opened.out.find("log: challenge: opened: beat " + std::to_string(score) + " on level 2"),
              std::string::npos);

    const nlohmann::json& begun = opened.dumps[1];
    EXPECT_EQ(begun["difficulty"], "Hard");
    ASSERT_GE(begun["column"].size(), 10u);
    EXPECT_EQ(begun["column"], challenger.run.dumps[0]["column"]) << "the same blocks, kind by kind";
    EXPECT_EQ(begun["challenge"]["playing"], true);

    // The same strikes on the same column: the same run, crediting what the challenger's credited.
    const nlohmann::json& result = opened.dumps[2];
    ASSERT_EQ(result["screen"], "result");
    EXPECT_EQ(result["result"], challenger.run.dumps[3]["result"]);
    const int earned = std::stoi(result["result"][2].get<std::string>());
    const nlohmann::json& back = opened.dumps[3];
    EXPECT_EQ(back["coins"], 30 + earned);
    EXPECT_EQ(back["gm"]["Coin"], back["coins"]);
    EXPECT_EQ(back["coins"].get<int>() - 30,
              challenger.run.dumps[5]["coins"].get<int>() - challenger.run.dumps[0]["coins"].get<int>());
    EXPECT_EQ(back["difficulty"], "Easy") << "the player's own level is back";
    EXPECT_EQ(back["challenge"]["playing"], false);
    EXPECT_EQ(back["history"]["2"], nlohmann::json::array({result["score"]})) << "a run of its level";
}

TEST(Challenge, TheGhostStandsAtTheChallengersDepthAtTheSameMomentOfTheirRun) {
    Folder folder;
    const Challenger with_replay = challenge_made(folder, "--record run.bfr");
    ASSERT_FALSE(with_replay.text.empty());
    const std::vector<nlohmann::json>& theirs = with_replay.run.dumps;
    const int start = theirs[0]["frame"];
    // The opened run waits as long as theirs took to each moment, striking nothing.
    const Outcome opened = folder.play(
        "press Btn_BeatChallenge\ndump\nframes " + std::to_string(theirs[1]["frame"].get<int>() - start) +
            "\ndump\nframes " +
            std::to_string(theirs[2]["frame"].get<int>() - theirs[1]["frame"].get<int>()) + "\ndump\n",
        "--seed 3", &with_replay.text);
    ASSERT_EQ(opened.status, 0) << opened.err;
    ASSERT_EQ(opened.dumps.size(), 3u);
    EXPECT_EQ(opened.dumps[0]["challenge"]["ghostDepth"], 0);
    EXPECT_EQ(opened.dumps[1]["challenge"]["ghostDepth"], theirs[1]["blockCount"]);
    EXPECT_EQ(opened.dumps[2]["challenge"]["ghostDepth"], theirs[2]["blockCount"]);
    EXPECT_EQ(opened.dumps[2]["blockCount"], 0) << "the ghost moves, not the player";

    // Without a recording the challenge has no replay, and no ghost.
    Folder other;
    const Challenger bare = challenge_made(other, "");
    ASSERT_FALSE(bare.text.empty());
    EXPECT_EQ(bare.text, with_replay.text.substr(0, bare.text.size()));
    const Outcome no_ghost = other.play("press Btn_BeatChallenge\nframes 600\ndump\n", "", &bare.text);
    ASSERT_EQ(no_ghost.dumps.size(), 1u) << no_ghost.err;
    EXPECT_EQ(no_ghost.dumps[0]["challenge"]["hasReplay"], false);
    EXPECT_TRUE(no_ghost.dumps[0]["challenge"]["ghostDepth"].is_null());
}

TEST(Challenge, ATextThatIsNoChallengeIsSaidSoAndChangesNothing) {
    Folder folder;
    folder.write("prefs.json", R"({"DIFFICULTY": 1, "coin": 12})");
    const std::string forged = "blockfall:challenge:v1:9:1:100";
    const Outcome refused = folder.play("dump\n", "--prefs prefs.json", &forged);
    ASSERT_EQ(refused.status, 0) << refused.err;
    ASSERT_EQ(refused.dumps.size(), 1u);
    EXPECT_NE(refused.out.find("error: challenge: not opened: its level is not 0 to 3"), std::string::npos);
    EXPECT_TRUE(refused.dumps[0]["challenge"].is_null());
    EXPECT_FALSE(has(refused.dumps[0]["controls"], "Btn_BeatChallenge"));
    EXPECT_EQ(refused.dumps[0]["coins"], 12);
    EXPECT_EQ(refused.dumps[0]["difficulty"], "Normal");

    const std::string empty;
    const Outcome none = folder.play("dump\n", "", &empty);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--challenge: '' is not a challenge"), std::string::npos) << none.err;
}

}  // namespace
