// Challenges through the real executable: a finished run's challenge goes on the clipboard, --challenge
// or the menu's paste entry opens it on another launch, and its run is the same column, credits what any
// run credits, has the ghost follow the challenger's depth, and ends with their run to watch; a text
// that is no challenge is refused, and nothing else changes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/headless_folder.h"

namespace {

// Each test here makes a launch, then reads the JSON dumps that launch printed, by position: the
// first dump command of a script is dumps[0], and so on, so a dump added to a script shifts the
// indices after it. challenge_made plays the challenger's run and returns its text. The tests hand
// that text to a second launch, as the --challenge option through Folder::play or as a clipboard
// line in the script, and compare the two launches' dumps. Dump counts are checked before the
// dumps are indexed.
struct Outcome {
    int status = -1;
    std::vector<nlohmann::json> dumps;
    std::string out;
    std::string err;
    // Fills a temporary Launch from this outcome's fields so that the line splitting stays in one
    // place; the braces fill it by position, so status, out and err must keep this order.
    std::vector<std::string> lines_starting(const std::string& prefix) const {
        return test_support::Launch{status, out, err}.lines_starting(prefix);
    }
};

class Folder : public test_support::HeadlessFolder {
  public:
    Folder() : HeadlessFolder("challenge") {}
    // The script run headless in the folder; the challenge's text, when given, through a file so that no
    // shell reads it.
    Outcome play(const std::string& script, const std::string& options,
                 const std::string* challenge = nullptr) const {
        // Stays empty for a null pointer, so no --challenge option is passed at all. A pointer to
        // an empty string is different: the option is passed with an empty argument.
        std::string extra;
        if (challenge) {
            write("challenge.txt", *challenge);
            // The double quotes keep the file's contents one argument, whatever they hold, and
            // keep the argument there when the file is empty.
            extra = " --challenge \"$(cat challenge.txt)\"";
        }
        const test_support::Launch launch = HeadlessFolder::play(script, options, extra);
        return {launch.status, launch.dumps(), launch.out, launch.err};
    }
};

// Compares each element with the name as a JSON string. A null list has no elements to go through,
// so the answer is false.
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

// The text stays empty when the run did not print its six dumps, so callers assert that it is not
// empty before they use it.
struct Challenger {
    Outcome run;
    std::string text;
};

// Plays kChallengerRun with a fixed seed and level, so two calls give the same run whatever the
// folder. The options decide whether the run is recorded, and with that whether the challenge
// carries a replay.
Challenger challenge_made(const Folder& folder, const std::string& options) {
    folder.write("hard.json", R"({"DIFFICULTY": 2})");
    Challenger c{folder.play(kChallengerRun, "--seed 7 --prefs hard.json " + options), ""};
    EXPECT_EQ(c.run.status, 0) << c.run.err;
    // Six is the number of dump commands in kChallengerRun. The ASSERT macros return void and
    // cannot be used in a function that returns a value, so the failure is added by hand before
    // returning early.
    if (c.run.dumps.size() != 6) {
        ADD_FAILURE() << c.run.out;
        return c;
    }
    EXPECT_EQ(c.run.dumps[3]["screen"], "result");
    EXPECT_TRUE(has(c.run.dumps[3]["controls"], "Btn_Challenge"));
    // Nothing is on the clipboard before the button is pressed, so the text read from the next
    // dump must come from that press.
    EXPECT_TRUE(c.run.dumps[3]["clipboard"].is_null());
    c.text = c.run.dumps[4]["clipboard"].get<std::string>();
    return c;
}

// The player's launch differs from the challenger's in seed, stored level and stored coins, so
// whatever agrees between the two must have come from the challenge text.
TEST(Challenge, OpenedOnAnotherLaunchItPlaysTheSameColumnAndPutsThePlayersLevelBack) {
    Folder folder;
    const Challenger challenger = challenge_made(folder, "--record run.bfr");
    ASSERT_FALSE(challenger.text.empty());
    const int score = challenger.run.dumps[3]["score"];
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. The 2 after v1 is the level, the DIFFICULTY stored in hard.json.
    EXPECT_EQ(challenger.text.rfind("blockfall:challenge:v1:2:", 0), 0u) << challenger.text;

    folder.write("easy.json", R"({"DIFFICULTY": 0, "coin": 30})");
    // Seed 99 against the challenger's 7: an equal column cannot come from the launch's own seed.
    // The two bot lines repeat the challenger's strikes.
    const Outcome opened = folder.play(
        "dump\npress Btn_BeatChallenge\ndump\nbot 6\nbot 6\nwait 120\ndump\npress Btn_MainMenu\nwait "
        "1\ndump\n",
        "--seed 99 --prefs easy.json", &challenger.text);
    ASSERT_EQ(opened.status, 0) << opened.err;
    ASSERT_EQ(opened.dumps.size(), 4u);
    const nlohmann::json& menu = opened.dumps[0];
    EXPECT_TRUE(has(menu["controls"], "Btn_BeatChallenge"));
    // The menu already shows the challenge's level, while the player's stored one is 0.
    EXPECT_EQ(menu["challenge"]["level"], 2);
    EXPECT_EQ(menu["challenge"]["score"], score);
    EXPECT_EQ(menu["challenge"]["hasReplay"], true);
    EXPECT_NE(opened.out.find("log: challenge: opened: beat " + std::to_string(score) + " on level 2"),
              std::string::npos);

    const nlohmann::json& begun = opened.dumps[1];
    EXPECT_EQ(begun["difficulty"], "Hard");
    // Two empty columns would compare equal too, so the column must hold some blocks before the
    // comparison means anything.
    ASSERT_GE(begun["column"].size(), 10u);
    EXPECT_EQ(begun["column"], challenger.run.dumps[0]["column"]) << "the same blocks, kind by kind";
    EXPECT_EQ(begun["challenge"]["playing"], true);

    // The same strikes on the same column: the same run, crediting what the challenger's credited.
    const nlohmann::json& result = opened.dumps[2];
    ASSERT_EQ(result["screen"], "result");
    EXPECT_EQ(result["result"], challenger.run.dumps[3]["result"]);
    // The third entry of the result is the coins earned, as text. With 14 earned, the menu must
    // then show 30 + 14 = 44.
    const int earned = std::stoi(result["result"][2].get<std::string>());
    const nlohmann::json& back = opened.dumps[3];
    EXPECT_EQ(back["coins"], 30 + earned);
    EXPECT_EQ(back["gm"]["Coin"], back["coins"]);
    // Compares gains, not totals, because the two players start with different coins. The
    // challenger's start is taken as their run began and their end after the return to the menu.
    EXPECT_EQ(back["coins"].get<int>() - 30,
              challenger.run.dumps[5]["coins"].get<int>() - challenger.run.dumps[0]["coins"].get<int>());
    EXPECT_EQ(back["difficulty"], "Easy") << "the player's own level is back";
    EXPECT_EQ(back["challenge"]["playing"], false);
    // History is kept by level number. The run goes under 2, the level it was played on, and not
    // under 0, the player's own; the single entry shows it was added once.
    EXPECT_EQ(back["history"]["2"], nlohmann::json::array({result["score"]})) << "a run of its level";
}

// Frame numbers count from the launch, so the test turns the challenger's dumps into waits
// measured from the start of the run and plays the same waits in a launch that strikes nothing.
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
    // The expected depth is the number of blocks the challenger had knocked out at that same
    // moment.
    EXPECT_EQ(opened.dumps[1]["challenge"]["ghostDepth"], theirs[1]["blockCount"]);
    EXPECT_EQ(opened.dumps[2]["challenge"]["ghostDepth"], theirs[2]["blockCount"]);
    EXPECT_EQ(opened.dumps[2]["blockCount"], 0) << "the ghost moves, not the player";

    // Without a recording the challenge has no replay, and no ghost.
    Folder other;
    // The same seed and script in a folder of its own, only without --record, so the lack of a
    // replay is the one difference between the two challenges.
    const Challenger bare = challenge_made(other, "");
    ASSERT_FALSE(bare.text.empty());
    // The replay comes last in the text: leaving it out must shorten the text and change nothing
    // before it.
    EXPECT_EQ(bare.text, with_replay.text.substr(0, bare.text.size()));
    const Outcome no_ghost = other.play("press Btn_BeatChallenge\nframes 600\ndump\n", "", &bare.text);
    ASSERT_EQ(no_ghost.dumps.size(), 1u) << no_ghost.err;
    EXPECT_EQ(no_ghost.dumps[0]["challenge"]["hasReplay"], false);
    // Null is not the same as 0, which is what a ghost still at the top reports.
    EXPECT_TRUE(no_ghost.dumps[0]["challenge"]["ghostDepth"].is_null());
}

// The opened challenge is played twice before the watching, first without a strike and then with
// the bot, so the test also covers opening it again from the menu.
TEST(Challenge, TheirRunIsWatchedFromTheResultAndTheChallengeStaysOpenAfter) {
    Folder folder;
    const Challenger challenger = challenge_made(folder, "--record run.bfr");
    ASSERT_FALSE(challenger.text.empty());
    const nlohmann::json& their_result = challenger.run.dumps[3];
    folder.write("easy.json", R"({"DIFFICULTY": 0, "coin": 30})");
    const Outcome watched = folder.play(
        "press Btn_BeatChallenge\nwait 120\ndump\npress Btn_MainMenu\nwait 1\ndump\npress Btn_BeatChallenge\n"
        "bot 6\nwait 120\ndump\npress Btn_WatchTheirs\nframes 1\ndump\npress Btn_WatchSkip\nframes 1\ndump\n"
        "press Btn_WatchExit\nframes 1\ndump\n",
        "--seed 5 --prefs easy.json", &challenger.text);
    ASSERT_EQ(watched.status, 0) << watched.err;
    ASSERT_EQ(watched.dumps.size(), 6u) << watched.out;
    // Taken on the menu after the first run, so coins and items are compared from there and that
    // run's own credit does not blur the sum.
    const nlohmann::json& before = watched.dumps[1];
    const nlohmann::json& result = watched.dumps[2];
    ASSERT_EQ(result["screen"], "result");
    EXPECT_TRUE(has(result["controls"], "Btn_WatchTheirs"));
    const int earned = std::stoi(result["result"][2].get<std::string>());
    // With nothing earned, the coin check at the end could not tell a credited run from one that
    // was lost.
    EXPECT_GT(earned, 0);

    const nlohmann::json& watching = watched.dumps[3];
    ASSERT_FALSE(watching["watching"].is_null()) << watching["controls"];
    EXPECT_EQ(watching["watching"]["level"], 2);
    const nlohmann::json& skipped = watched.dumps[4];
    EXPECT_EQ(skipped["screen"], "result");
    EXPECT_EQ(skipped["score"], their_result["score"]) << "their run, not the player's";
    // Skipping moves the watch to its last frame, so the position equals the length.
    EXPECT_EQ(skipped["watching"]["frame"], skipped["watching"]["frames"]);

    // Back on the menu: the challenge is still open, the run's coins were taken as the watch began, and
    // watching credited nothing.
    const nlohmann::json& back = watched.dumps[5];
    EXPECT_EQ(back["screen"], "menu");
    EXPECT_TRUE(back["watching"].is_null());
    EXPECT_TRUE(has(back["controls"], "Btn_BeatChallenge"));
    EXPECT_EQ(back["challenge"]["score"], their_result["score"]);
    EXPECT_EQ(back["difficulty"], "Easy");
    EXPECT_EQ(back["coins"], before["coins"].get<int>() + earned);
    EXPECT_EQ(back["gm"]["Coin"], back["coins"]);
    EXPECT_EQ(back["items"], before["items"]);
    EXPECT_EQ(back["history"]["2"].size(), 2u) << "the player's two runs, not theirs";

    // Without their replay there is nothing to watch.
    Folder other;
    const Challenger bare = challenge_made(other, "");
    ASSERT_FALSE(bare.text.empty());
    const Outcome no_replay = other.play("press Btn_BeatChallenge\nwait 120\ndump\n", "", &bare.text);
    ASSERT_EQ(no_replay.dumps.size(), 1u) << no_replay.err;
    EXPECT_EQ(no_replay.dumps[0]["screen"], "result");
    EXPECT_FALSE(has(no_replay.dumps[0]["controls"], "Btn_WatchTheirs"));
    // Finding Retry shows that the list of controls is filled, so the missing watch entry is not
    // just an empty list.
    EXPECT_TRUE(has(no_replay.dumps[0]["controls"], "Btn_Retry"));
}

TEST(Challenge, PastedOnTheMenuItOpensAsFromTheCommandLineGhostAndAll) {
    Folder folder;
    const Challenger challenger = challenge_made(folder, "--record run.bfr");
    ASSERT_FALSE(challenger.text.empty());
    const std::vector<nlohmann::json>& theirs = challenger.run.dumps;
    // The text travels inside the script here, as the argument of a clipboard line, so it has to
    // fit on one line. No --challenge option is given.
    const Outcome pasted = folder.play(
        "dump\nclipboard " + challenger.text +
            "\npress Btn_PasteChallenge\nframes 1\ndump\n"
            "press Btn_BeatChallenge\nframes " +
            std::to_string(theirs[1]["frame"].get<int>() - theirs[0]["frame"].get<int>()) + "\ndump\n",
        "--seed 3");
    ASSERT_EQ(pasted.status, 0) << pasted.err;
    ASSERT_EQ(pasted.dumps.size(), 3u) << pasted.out;
    EXPECT_TRUE(has(pasted.dumps[0]["controls"], "Btn_PasteChallenge"));
    EXPECT_TRUE(pasted.dumps[0]["challenge"].is_null());
    const nlohmann::json& opened = pasted.dumps[1];
    EXPECT_EQ(opened["challenge"]["score"], theirs[3]["score"]);
    EXPECT_EQ(opened["challenge"]["hasReplay"], true);
    EXPECT_TRUE(has(opened["controls"], "Btn_BeatChallenge"));
    EXPECT_FALSE(has(opened["controls"], "Btn_PasteChallenge")) << "its place is the opened challenge's";
    EXPECT_EQ(pasted.dumps[2]["challenge"]["ghostDepth"], theirs[1]["blockCount"]);
    EXPECT_EQ(pasted.lines_starting("log: challenge: opened:").size(), 1u);
    EXPECT_TRUE(pasted.lines_starting("log: Swipe").empty()) << "their replay's lines are none of this run's";

    // What cannot be opened is said, on the menu and in one line, and the entry stays to paste again.
    struct Case {
        const char* clipboard;  // nothing pasted before the press when empty
        const char* line;
    };
    // After blockfall:challenge: the first text leaves v1, 2 and 1, which are the 3 fields the
    // message counts.
    for (const Case& c : {Case{"blockfall:challenge:v1:2:1", "error: challenge: not opened: it has 3 fields"},
                          Case{"", "warning: challenge: not opened: the clipboard holds no text"}}) {
        // Written again for each case, so that every launch starts from 12 coins whatever the
        // launch before it stored.
        folder.write("prefs.json", R"({"coin": 12})");
        // Looks at the first character: an empty text leaves out the clipboard line altogether,
        // and the button is then pressed with nothing to paste.
        const std::string copy = *c.clipboard ? std::string("clipboard ") + c.clipboard + "\n" : "";
        const Outcome refused =
            folder.play(copy + "press Btn_PasteChallenge\nframes 1\ndump\n", "--prefs prefs.json");
        ASSERT_EQ(refused.dumps.size(), 1u) << refused.err;
        EXPECT_EQ(refused.lines_starting(c.line).size(), 1u) << refused.out;
        EXPECT_TRUE(refused.dumps[0]["challenge"].is_null());
        EXPECT_TRUE(has(refused.dumps[0]["controls"], "Btn_PasteChallenge"));
        EXPECT_EQ(refused.dumps[0]["coins"], 12);
    }
}

// Two refusals at different points. A text with a level out of range is reported by the game,
// which still starts and ends with status 0; an empty text is refused as a bad option, with status
// 2.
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
    // The pointer is not null, so --challenge is passed with an empty argument.
    const Outcome none = folder.play("dump\n", "", &empty);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--challenge: '' is not a challenge"), std::string::npos) << none.err;
}

}  // namespace
