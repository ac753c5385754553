// The real executable on a small script: options, exit status and where messages go.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "run_fixture.h"

namespace platform::script {
namespace {

// What one run of the program left behind; status is -1 if it did not exit normally, for example
// when a signal ended it.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Outcome run_binary(const std::string& args) {
    // Named per process: the tests of this file run side by side.
    const std::string id = std::to_string(::getpid());
    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) / ("blockfall_out_" + id + ".txt");
    const std::filesystem::path err =
        std::filesystem::path(::testing::TempDir()) / ("blockfall_err_" + id + ".txt");
    // The paths stand in single quotes so that the shell takes spaces literally; a path containing
    // a single quote would break the command. args is inserted as it is, so callers quote their
    // own paths.
    const std::string command = std::string("'") + BLOCKFALL_BINARY + "' " + args + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, which has to be decoded to get the exit code.
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

TEST(HeadlessBinary, RunsAScriptToItsEndAndRefusesBadLinesAndOptions) {
    testing::ScriptFile good("frames 3\ntap 540 960\nswipe left\nwait 0.5\n");
    const Outcome ran =
        run_binary("--headless --script '" + good.path().string() + "' --seed 7 --size 720x1280");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");

    testing::ScriptFile bad("frames 3\njump 2\n");
    const Outcome refused = run_binary("--headless --script '" + bad.path().string() + "'");
    EXPECT_EQ(refused.status, 2);
    // Output stays empty although the first line is valid, so the bad second line is found before
    // anything is printed.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, bad.path().string() + ":2: unknown command 'jump'\n");

    const Outcome bad_option = run_binary("--headless --script '" + good.path().string() + "' --dt 0");
    EXPECT_EQ(bad_option.status, 2);
    EXPECT_NE(bad_option.err.find("--dt: '0' is not a frame time"), std::string::npos) << bad_option.err;
}

TEST(HeadlessBinary, ATinyFrameTimeRunsFramesButRefusesABotThatCouldNeverEnd) {
    testing::ScriptFile frames("frames 3\n");
    // A frames command counts frames, so its length does not depend on the frame time.
    const Outcome ran = run_binary("--headless --script '" + frames.path().string() + "' --dt 1e-9");
    EXPECT_EQ(ran.status, 0) << ran.err;

    testing::ScriptFile bot("frames 1\nbot 1\n");
    // A bot's length is in seconds of play: a single second at 1e-9 s per frame is already
    // 1000000000 frames, ten times the limit.
    const Outcome refused = run_binary("--headless --script '" + bot.path().string() + "' --dt 1e-9");
    EXPECT_EQ(refused.status, 2);
    // Only the start and end are compared, which leaves the number of seconds in the message open.
    EXPECT_TRUE(refused.err.starts_with(bot.path().string() + ":2: bot: ")) << refused.err;
    EXPECT_TRUE(refused.err.ends_with(" s of play at this --dt would run more than 100000000 frames\n"))
        << refused.err;
}

}  // namespace
}  // namespace platform::script
