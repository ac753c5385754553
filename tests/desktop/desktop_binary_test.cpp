// The real executable with a window: start-up failures, windowed script runs and their screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// status is the exit code, or -1 when the command did not exit normally, which no test here
// expects.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process id keeps test processes that run side by side apart; within one process the same
// name gives the same path.
fs::path temp_path(const std::string& name) {
    return fs::path(testing::TempDir()) / ("blockfall_desktop_" + std::to_string(::getpid()) + "_" + name);
}

// env_prefix: e.g. "env -u DISPLAY", put before the binary.
Outcome run_binary(const std::string& args, const std::string& env_prefix = "") {
    const fs::path out = temp_path("out.txt");
    const fs::path err = temp_path("err.txt");
    const fs::path cache = temp_path("cache");  // the shader cache, kept out of the home folder
    // The assignment comes first so that it also reaches the binary through an env prefix. The
    // single quotes keep paths with spaces whole, and the empty input means nothing waits for a
    // terminal.
    const std::string command = "XDG_CACHE_HOME='" + cache.string() + "' " + env_prefix + " '" +
                                BLOCKFALL_BINARY + "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "' </dev/null";
    // system returns only once the command has ended, so both output files are complete when they
    // are read below.
    const int raw = std::system(command.c_str());
    Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    fs::remove(out);
    fs::remove(err);
    fs::remove_all(cache);
    return outcome;
}

int line_count(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

// From the IHDR chunk, which a PNG must start with.
PngSize png_size(const fs::path& path) {
    const std::string bytes = slurp(path);
    // 24 bytes reach the end of the height: signature 8, chunk length 4, type 4 (at 12), width 4
    // (at 16), height 4 (at 20). Anything else gives 0 x 0, which fails the caller's size checks.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {};
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Through unsigned char, because a plain char may be signed: width 180 ends in byte 0xB4,
        // which would otherwise widen to a negative number and set all the high bits.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

struct ScriptFile {
    explicit ScriptFile(const std::string& text) : path(temp_path("script.txt")) {
        // The unnamed stream is closed at the end of this statement, so the text is written out
        // before a binary is started.
        std::ofstream(path) << text;
    }
    ~ScriptFile() { fs::remove(path); }
    fs::path path;
};

TEST(DesktopBinary, AMissingFontOrDisplayIsOneClearLineAndStatusOne) {
    ScriptFile script("frames 2\n");
    struct Case {
        const char* what;
        std::string args;
        std::string env;
        const char* says;
    };
    const Case cases[] = {
        {"the game, fonts elsewhere", "--font-dir /nonexistent/fonts", "", "cannot load the label font"},
        {"a windowed script, fonts elsewhere",
         "--font-dir /nonexistent/fonts --script '" + script.path.string() + "'", "",
         "cannot load the label font"},
        {"the game, no display", "", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         "no display found"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run_binary(c.args, c.env);
        EXPECT_EQ(outcome.status, 1) << c.what << ": " << outcome.err;
        EXPECT_EQ(line_count(outcome.err), 1) << c.what << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << c.what << ": " << outcome.err;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(outcome.err.rfind("blockfall: ", 0), 0u) << c.what << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << c.what;
    }
}

TEST(DesktopBinary, AWindowedScriptRunSavesScreenshotsOfTheWindowSize) {
    const fs::path first = temp_path("first.png");
    const fs::path second = temp_path("second.png");
    ScriptFile script("frames 3\nscreenshot " + first.string() + "\ntap 90 160\nscreenshot " +
                      second.string() + "\n");
    // The size is neither square nor the default 540x960, so swapped sides or an ignored --size
    // would fail.
    const Outcome ran = run_binary("--script '" + script.path.string() + "' --size 180x320 --seed 3");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    for (const fs::path& shot : {first, second}) {
        const PngSize size = png_size(shot);
        EXPECT_EQ(size.width, 180u) << shot;
        EXPECT_EQ(size.height, 320u) << shot;
        fs::remove(shot);
    }
}

TEST(DesktopBinary, AWindowedRunTracesWhatAHeadlessRunOfTheSameScriptDoes) {
    ScriptFile script("frames 30\nswipe left\nframes 20\nswipe right\ntap 270 100\nframes 60\n");
    const std::string options = "--script '" + script.path.string() + "' --size 540x960 --seed 5";
    const Outcome headless = run_binary("--headless " + options);
    const Outcome windowed = run_binary(options);
    // Stops here if the headless run failed: two failed runs with equal output would otherwise
    // pass the comparison below.
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(windowed.status, 0) << windowed.err;
    EXPECT_EQ(windowed.err, "");
    EXPECT_EQ(windowed.out, headless.out) << "drawing and sound must not change the run";
}

TEST(DesktopBinary, AWindowedScriptIsCheckedBeforeItPlays) {
    const fs::path shot = temp_path("never.png");
    // The bad line is the second, so a script checked only as it plays would already have saved
    // the screenshot.
    ScriptFile script("screenshot " + shot.string() + "\ntap 9999 1\n");
    const Outcome refused = run_binary("--script '" + script.path.string() + "'");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, script.path.string() + ":2: tap: 9999 1 is off the 540x960 screen\n");
    EXPECT_FALSE(fs::exists(shot)) << "nothing ran";

    // This takes over the path of the script above, which its run no longer needs; the second
    // destructor finds nothing to remove, which is not an error.
    ScriptFile unwritable("screenshot /nonexistent/folder/shot.png\n");
    const Outcome failed = run_binary("--script '" + unwritable.path.string() + "' --size 90x160");
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.err.find(":1: screenshot: cannot write"), std::string::npos) << failed.err;
}

TEST(DesktopBinary, TheGameCanStopAtItsFirstFrame) {
    const fs::path prefs = temp_path("prefs.json");
    const Outcome ran = run_binary("--exit-after-first-frame --prefs '" + prefs.string() + "'");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    // Removing a file that does not exist is no error, so this holds whether or not the game saved
    // anything.
    fs::remove(prefs);
    fs::remove(prefs.string() + ".bak");  // the store keeps a backup beside its file
}

}  // namespace
