// The runner's replays, through the real executable: --record writes each finished run (FILE, then
// FILE-2, ...), `replay FILE` plays one back and says whether it matched, and a replay it cannot play
// stops the script with its reason and status 2, never a crash or a hang.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/replay/deflate.h"
#include "tests/support/headless_folder.h"

namespace {

namespace fs = std::filesystem;

// The replay tests record runs with --record, play the files back in a new launch and read the
// lines tagged replay; damaged copies of a good recording check the refusals. The daily tests fix
// the day with --date and read dumps. Launches share nothing but the files in their Folder, so a
// test that needs history, such as the streak, keeps one Folder for all its launches, and one that
// must not have any takes a new Folder each time.
struct Folder : test_support::HeadlessFolder {
    Folder() : HeadlessFolder("replay") {}
};

struct Outcome {
    int status = -1;
    std::vector<nlohmann::json> replays;  // the replay: lines
    std::string err;
};

Outcome play(const Folder& folder, const std::string& script, const std::string& options = "") {
    const test_support::Launch launch = folder.play(script, options);
    return {launch.status, launch.json_lines("replay: "), launch.err};
}

// Two short runs on impossible, the second by "Play again".
const char* const kTwoRuns = "press Btn_Play\nbot 30\nwait 200\npress Btn_Retry\nwait 1\nbot 20\nwait 200\n";

// The playback launch gets no prefs file, so the level it reports comes from the recording.
TEST(ReplayCommand, RecordsEachFinishedRunAndPlaysItBack) {
    Folder folder;
    folder.write("prefs.json", R"({"DIFFICULTY": 3})");
    const Outcome recorded = play(folder, kTwoRuns, "--prefs prefs.json --record run.bfr");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_TRUE(fs::exists(folder.at("run.bfr")));
    ASSERT_TRUE(fs::exists(folder.at("run.bfr-2")));
    EXPECT_FALSE(fs::exists(folder.at("run.bfr-3")));
    // Kept from before the playback, to be compared with the replayed scores and then with the
    // file again.
    const nlohmann::json history =
        nlohmann::json::parse(folder.read("prefs.json"))["ScoreHistory_Impossible"];

    const Outcome played = play(folder, "replay run.bfr\nreplay run.bfr-2\n");
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_EQ(played.replays.size(), 2u);
    for (const nlohmann::json& r : played.replays) {
        EXPECT_EQ(r["matched"], true) << r.dump();
        EXPECT_EQ(r["level"], 3);
        EXPECT_GT(r["frames"].get<int>(), 0);
        // Parsed JSON counts a whole number without a minus sign as unsigned, so this refuses
        // negative, fractional and missing seeds.
        EXPECT_TRUE(r["seed"].is_number_unsigned());
    }
    // The newest score comes first in the stored history.
    EXPECT_EQ(history, std::to_string(played.replays[1]["score"].get<int>()) + "," +
                           std::to_string(played.replays[0]["score"].get<int>()));
    // The second run was struck by "bot 20", and nothing falls in the wait after it.
    EXPECT_EQ(played.replays[1]["blocks"], 20);
    // Watching is no play: the store the replays were made in is left as it was.
    EXPECT_EQ(nlohmann::json::parse(folder.read("prefs.json"))["ScoreHistory_Impossible"], history);
}

// Each case spoils a good recording at a different depth, so that each refusal is reached: the
// file itself, its size, its version, its check and its contents.
TEST(ReplayCommand, AReplayItCannotPlayStopsTheScriptWithItsReason) {
    Folder folder;
    folder.write("prefs.json", R"({"DIFFICULTY": 1})");
    ASSERT_EQ(
        play(folder, "press Btn_Play\nbot 15\nwait 200\n", "--prefs prefs.json --record good.bfr").status, 0);
    const std::string good = folder.read("good.bfr");
    // The changes below touch bytes 4 and 10 and the last four, so the file must be long enough to
    // hold them.
    ASSERT_GT(good.size(), 20u);
    // Puts a fitting CRC-32 in the last four bytes, taken over everything before them, lowest byte
    // first: a check of 0x11223344 is stored as 44 33 22 11. A changed file then passes the check
    // and must be refused for what it holds.
    auto with_check = [](std::string file) {
        const std::vector<std::uint8_t> bytes(file.begin(), file.end() - 4);
        const std::uint32_t check = platform::replay::crc32(bytes);
        for (int i = 0; i < 4; ++i)
            file[file.size() - 4 + static_cast<std::size_t>(i)] = static_cast<char>(check >> (8 * i));
        return file;
    };
    std::string flipped = good;
    // One bit in the middle is flipped and the check is left alone, so the two no longer match.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x01);
    std::string version = good;
    // Byte 4 is the format version. The check is not made again, yet the version is what gets
    // reported, so the version is looked at first.
    version[4] = 9;
    std::string forged = good;
    forged[10] = static_cast<char>(forged[10] ^ 0x40);
    fs::create_directories(folder.at("folder.bfr"));
    const struct {
        const char* name;
        std::string bytes;  // empty: not written
        const char* says;
    } cases[] = {
        {"missing.bfr", "", "missing.bfr: no such file"},
        {"folder.bfr", "", "folder.bfr: not a regular file"},
        {"garbage.bfr", std::string(500, 'x'), "not a replay"},
        {"cut.bfr", good.substr(0, good.size() - 5), "cut short or damaged (its check does not match)"},
        {"flipped.bfr", flipped, "cut short or damaged (its check does not match)"},
        {"forged.bfr", with_check(forged), "the replay is damaged"},
        {"version.bfr", version, "format version 9; this game reads version 1"},
        {"long.bfr", good + std::string(4u << 20, '\0'), "the replay is too long (more than 4194304 bytes)"},
    };
    // The long case adds 4 << 20 = 4194304 zero bytes to a good file, which puts it over the limit
    // by the length of the good file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases have no bytes: one name must not exist, and the other is already a
        // directory.
        if (!c.bytes.empty()) folder.write(c.name, c.bytes);
        const Outcome played = play(folder, std::string("replay ") + c.name + "\n");
        EXPECT_EQ(played.status, 2);
        EXPECT_TRUE(played.replays.empty());
        EXPECT_NE(played.err.find(std::string("script.txt:1: replay: '") + c.name + "': "), std::string::npos)
            << played.err;
        EXPECT_NE(played.err.find(c.says), std::string::npos) << played.err;
    }
}

TEST(ReplayCommand, TheRecordOptionNeedsAFile) {
    Folder folder;
    // The shell turns the two quotes into an empty argument, so the option is given but names no
    // file.
    const Outcome run = play(folder, "frames 1\n", "--record ''");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--record: '' is not a replay file"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// The daily column through the real executable, the date fixed by --date.
nlohmann::json daily_of(const Folder& folder, const std::string& date, const std::string& script) {
    // The same prefs.json is used on each call, so what one call stored for a day is there for the
    // next.
    const test_support::Launch launch = folder.play(script, "--prefs prefs.json --date " + date);
    EXPECT_EQ(launch.status, 0) << launch.err;
    const std::vector<nlohmann::json> dumps = launch.dumps();
    // Gives the last dump, or a null value when none was printed, since back() needs a vector that
    // is not empty.
    return dumps.empty() ? nlohmann::json() : dumps.back();
}

const char* const kDailyRun = "press Btn_Daily\nwait 1\nbot 10\nwait 200\ndump\n";

TEST(DailyColumnRuns, TheSameColumnForEveryoneThatDayAtTheFixedLevelAnotherTheNext) {
    // A new folder for each call, so no earlier daily run is stored and only the date and the seed
    // can make a difference.
    auto column = [](const std::string& date, const std::string& seed) {
        Folder folder;
        folder.write("prefs.json", R"({"DIFFICULTY": 0})");
        const test_support::Launch launch = folder.play(
            "press Btn_Daily\nframes 2\ndump\n", "--prefs prefs.json --seed " + seed + " --date " + date);
        EXPECT_EQ(launch.status, 0) << launch.err;
        const std::vector<nlohmann::json> dumps = launch.dumps();
        if (dumps.size() != 1) {
            // The lambda returns a value, so an ASSERT macro cannot be used; the failure is
            // recorded and a null column returned.
            ADD_FAILURE() << launch.out;
            return nlohmann::json();
        }
        const nlohmann::json& dump = dumps[0];
        // The store says level 0, so Hard can only come from the daily column itself.
        EXPECT_EQ(dump["difficulty"], "Hard");
        return dump["column"];
    };
    EXPECT_EQ(column("2027-01-02", "1"), column("2027-01-02", "99")) << "another player's random source";
    // Both calls use seed 1, which leaves the date as the only cause of a different column.
    EXPECT_NE(column("2027-01-02", "1"), column("2027-01-03", "1"));
}

// The launches follow one player over four days in one store: played on the 2nd, streak 1; played
// on the 3rd, streak 2; nothing on the 4th; played on the 5th, streak 1 again.
TEST(DailyColumnRuns, TheFirstFinishedRunOfTheDayCountsAndTheStreakFollowsTheDays) {
    Folder folder;
    folder.write("prefs.json", R"({"DIFFICULTY": 1})");
    const nlohmann::json first = daily_of(folder, "2027-01-02", kDailyRun);
    ASSERT_EQ(first["screen"], "result");
    EXPECT_EQ(first["daily"]["counted"], true);
    EXPECT_EQ(first["daily"]["streak"], 1);
    EXPECT_EQ(first["daily"]["score"], first["score"]);
    EXPECT_EQ(first["prefs"]["DIFFICULTY"], 1) << "the player's own level is back after the run";

    // Practice the same day: the day's score stays the first run's.
    const nlohmann::json practice =
        daily_of(folder, "2027-01-02", "press Btn_Daily\nwait 1\nbot 3\nwait 200\ndump\n");
    EXPECT_EQ(practice["daily"]["score"], first["score"]);
    EXPECT_EQ(practice["daily"]["streak"], 1);

    // Looking without playing: yesterday's run still holds the streak at 1, though today has no
    // score yet. The parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(
        daily_of(folder, "2027-01-03", "dump\n")["daily"],
        (nlohmann::json{{"date", "2027-01-03"}, {"counted", false}, {"score", nullptr}, {"streak", 1}}));
    EXPECT_EQ(daily_of(folder, "2027-01-03", kDailyRun)["daily"]["streak"], 2);
    // The last counted day is the 3rd and the 4th has gone by, so the streak shows 0 even before a
    // run is played.
    EXPECT_EQ(daily_of(folder, "2027-01-05", "dump\n")["daily"]["streak"], 0) << "a day missed";
    EXPECT_EQ(daily_of(folder, "2027-01-05", kDailyRun)["daily"]["streak"], 1);
}

TEST(DailyColumnRuns, TheDateOptionNeedsADate) {
    Folder folder;
    // The text has the right shape but names no real day, as February 2027 has 28 days, so
    // checking the digits alone would not be enough.
    const Outcome run = play(folder, "frames 1\n", "--date 2027-02-30");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--date: '2027-02-30' is not a date YYYY-MM-DD (from 1970)"), std::string::npos)
        << run.err;
}

}  // namespace
