// The real executable playing the real game: the bot on every difficulty, what the store holds on a
// fresh install and after it, and the game's own script commands refusing bad lines.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file of its own under the test's temporary folder, removed with the object.
class TempFile {
  public:
    // Only makes up a path and creates no file, which the fresh install test relies on. The
    // process id keeps test processes running side by side apart, and the counter keeps objects
    // within one process apart.
    explicit TempFile(const std::string& stem) {
        static std::atomic<int> counter{0};
        path_ = fs::path(::testing::TempDir()) /
                ("scene_" + stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    }
    ~TempFile() {
        // The overloads that take an error code do not throw, as a destructor needs. A file that
        // was never written is no error here.
        std::error_code ignored;
        fs::remove(path_, ignored);
        fs::remove(path_.string() + ".bak", ignored);  // a store keeps its backup beside its file
    }
    // Two copies would share one path, and the first to go would remove the file under the other.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const fs::path& path() const { return path_; }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the executable is started.
    void write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    fs::path path_;
};

struct Outcome {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;

    // For the tag dump, a line must start with "dump: ", and the JSON begins after tag.size() + 2
    // = 6 characters. Text that is not JSON throws and fails the test.
    std::vector<nlohmann::json> tagged(const std::string& tag) const {
        std::vector<nlohmann::json> out;
        for (const std::string& line : lines)
            if (line.rfind(tag + ": ", 0) == 0)
                out.push_back(nlohmann::json::parse(line.substr(tag.size() + 2)));
        return out;
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

// Puts the script in a file, runs the executable through the shell with both output streams sent
// to files, and reads them back once it has ended. The three files go when the function returns,
// so the outcome holds copies.
Outcome play(const std::string& script, const std::string& options = "") {
    TempFile file("script"), out("out"), err("err");
    file.write(script);
    // The paths built here are quoted, but options goes in as it is, so that it can hold several
    // arguments; callers quote their own paths.
    const std::string command = std::string("'") + BLOCKFALL_BINARY + "' --headless --script '" +
                                file.path().string() + "' " + options + " >'" + out.path().string() +
                                "' 2>'" + err.path().string() + "'";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    // std::system gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512.
    // The -1 stands for a shell that did not exit normally.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream text(out.read());
    for (std::string line; std::getline(text, line);) outcome.lines.push_back(line);
    outcome.err = err.read();
    return outcome;
}

// On each level the bot must make no wrong strike, seen by the missing stun sound and vibration,
// and its own count must agree with the game's. Clearing the column is asked only where the table
// says so.
TEST(HeadlessGame, TheBotNeverStrikesWrongAndClearsTwoHundredBlocksOnEasyAndNormal) {
    const struct {
        int level;
        const char* name;
        bool clears;  // all 200 blocks are expected
    } levels[] = {{0, "Easy", true}, {1, "Normal", true}, {2, "Hard", false}, {3, "Impossible", false}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.name);
        TempFile prefs("prefs");
        prefs.write("{\"DIFFICULTY\": " + std::to_string(l.level) + "}");
        const Outcome run =
            play("press Btn_Play\nbot 200\ndump\n", "--prefs '" + prefs.path().string() + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        // at(0) throws when no dump was printed, which fails the test instead of reading past the
        // end.
        const nlohmann::json dump = run.tagged("dump").at(0);
        const nlohmann::json bot = run.tagged("bot").at(0);
        EXPECT_EQ(dump["difficulty"], l.name);
        EXPECT_EQ(run.count("sound: Stun "), 0) << "a wrong strike";
        EXPECT_EQ(run.count("vibrate"), 0);
        EXPECT_EQ(dump["blockCount"], bot["knockedOut"]);
        std::cout << "[ bot      ] " << l.name << ": " << bot.dump() << " score " << dump["score"]
                  << " hearts " << dump["hearts"] << '\n';
        // Hard and Impossible stop here, since the bot may end there before block 200.
        if (!l.clears) continue;
        EXPECT_EQ(bot["ended"], "blocks");
        EXPECT_EQ(bot["knockedOut"], 200);
        EXPECT_GT(dump["score"].get<int>(), dump["blockCount"].get<int>()) << "combos multiply the points";
    }
}

// The whole store of a fresh install, compared for equality with both the dump and the file, so a
// key added to the defaults has to be added here too.
const nlohmann::json kDefaults = {{"DIFFICULTY", 0},   {"USER_LOGIN", 1},  {"name", "Enter your name"},
                                  {"Score", 0},        {"soundeffect", 1}, {"music", 1},
                                  {"vibrate", 1},      {"Potion", 0},      {"ScoreBooster", 0},
                                  {"BoostStarter", 0}, {"Revive", 0},      {"coin", 0}};

// The store's path is never written to, so the launch finds no file there.
TEST(HeadlessGame, AFreshInstallShowsTheStoresDefaults) {
    TempFile prefs("fresh");
    const Outcome run = play("dump\n", "--prefs '" + prefs.path().string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json dump = run.tagged("dump").at(0);
    EXPECT_EQ(dump["prefs"], kDefaults);
    EXPECT_EQ(dump["coins"], 0);
    EXPECT_EQ(dump["difficulty"], "Easy");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(dump["items"],
              (nlohmann::json{{"Potion", 0}, {"ScoreBooster", 0}, {"BoostStarter", 0}, {"Revive", 0}}));
    nlohmann::json file = nlohmann::json::parse(prefs.read());
    // The check entries belong to the file and not to the player's values, so they are taken out
    // before the comparison. Erasing a key that is absent does nothing, so #check2 may be missing.
    EXPECT_TRUE(file.contains("#check")) << file.dump();
    file.erase("#check");
    file.erase("#check2");
    EXPECT_EQ(file, kDefaults) << "written to the file at once";
}

TEST(HeadlessGame, ASecondLaunchKeepsWhatTheFirstStored) {
    TempFile prefs("kept");
    // Only some of the keys are given, so the launches must both keep these and fill in the rest.
    prefs.write(R"({"coin": 250, "music": 0, "DIFFICULTY": 2, "Revive": 1})");
    const std::string options = "--prefs '" + prefs.path().string() + "'";
    const Outcome first = play("press Btn_Play\nbot 5\ndump\n", options);
    ASSERT_EQ(first.status, 0) << first.err;
    // Read between the launches: the second one must leave the file exactly as it was, byte for
    // byte.
    const std::string stored = prefs.read();
    const Outcome second = play("dump\n", options);
    ASSERT_EQ(second.status, 0) << second.err;

    const nlohmann::json dump = second.tagged("dump").at(0);
    EXPECT_EQ(dump["prefs"], first.tagged("dump").at(0)["prefs"]);
    EXPECT_EQ(prefs.read(), stored);
    // The first script stops after the bot's 5 blocks without going back to the menu, so the
    // stored coins are still the 250 written above.
    EXPECT_EQ(dump["coins"], 250);
    EXPECT_EQ(dump["difficulty"], "Hard");
    EXPECT_EQ(dump["items"]["Revive"], 1);
    EXPECT_EQ(dump["prefs"]["USER_LOGIN"], 1) << "the missing keys got their defaults";
    EXPECT_EQ(second.count("sound: Music pitch=1 muted=1"), 1) << "the music stays off";
}

TEST(HeadlessGame, TheGamesCommandsRefuseBadArgumentsBeforeAnyFrame) {
    // The large values sit past the limits of their types: 2147483647 is the largest 32-bit signed
    // number, and 18446744073709551616 is one more than the largest 64-bit unsigned one.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {{"dump now\n", ":1: dump takes 0 arguments"},
                 {"frames 2\nbot\n", ":2: bot"},
                 {"bot -3\n", ":1: bot: '-3' is not a number of blocks"},
                 {"bot 2 3\n", ":1: bot"},
                 {"bot 99999999999\n", ":1: bot: '99999999999' is out of range (at most 2147483647)"},
                 {"monkey 99999999999\n", ":1: monkey: '99999999999' is out of range (at most 2147483647)"},
                 {"monkey 5 18446744073709551616\n",
                  ":1: monkey: '18446744073709551616' is out of range (at most 18446744073709551615)"},
                 {"soak 3 -1\n", ":1: soak: '-1' is not a seed"},
                 {"soak 99999999999\n", ":1: soak: '99999999999' is out of range (at most 2147483647)"},
                 {"step 1e-320\n", ":1: step: '1e-320' is out of range of a frame length"},
                 {"step 0.5\n", ":1: step: '0.5' is not a frame length (0 to 1/3 s)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome run = play(c.script);
        EXPECT_EQ(run.status, 2);
        // The case with a good first line and a bad second one counts most here: the whole script
        // is checked before its first line is played.
        EXPECT_TRUE(run.lines.empty()) << "nothing plays";
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
