/*
 * Runs scripts through the headless runner and judges three results: the exit status, the normal
 * output and the error text. A script that is malformed, unreadable or too large must end with
 * status 2, no output and one message naming the file and, where there is one, the line. Most
 * tests hand script text to run_script; those about the file itself call run_headless with a path
 * and their own streams. A script that passes the checks ends with status 0.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "run_fixture.h"

namespace platform::script {
namespace {

using testing::run_script;

TEST(ScriptCheck, EveryBadLineFailsBeforeAnyFrameWithItsLineNumber) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Messages quote the token as written when it cannot be read, but print the parsed value when
    // only its size or place is wrong: tap 1e3 5000 is reported as 1000 5000. Each entry must have
    // exactly one fault, so that its message does not depend on which check comes first.
    const Case cases[] = {
        {"jump", "unknown command 'jump'"},
        {"Frames 1", "unknown command 'Frames'"},
        {"frames", "frames takes 1 argument, got 0 (usage: frames N)"},
        {"frames 1 2", "frames takes 1 argument, got 2 (usage: frames N)"},
        {"frames -1", "frames: '-1' is not a frame count (a whole number, 0 or more)"},
        {"frames 1.5", "frames: '1.5' is not a frame count (a whole number, 0 or more)"},
        {"frames 3x", "frames: '3x' is not a frame count (a whole number, 0 or more)"},
        {"frames +3", "frames: '+3' is not a frame count (a whole number, 0 or more)"},
        {"frames 99999999999", "frames: '99999999999' is out of range (at most 100000000)"},
        {"wait -0.5", "wait: '-0.5' is not a number of seconds, 0 or more"},
        {"wait nan", "wait: 'nan' is not a number of seconds, 0 or more"},
        {"wait inf", "wait: 'inf' is not a number of seconds, 0 or more"},
        {"wait 1s", "wait: '1s' is not a number of seconds, 0 or more"},
        {"wait 1e300", "wait: 1e300 seconds is too long a wait"},
        {"touch press 1 2", "touch: 'press' is not one of down, move, up"},
        {"touch down 1", "touch takes 3 to 4 arguments, got 2 (usage: touch down|move|up X Y [FINGER])"},
        {"touch down 1e 2", "touch: '1e' is not a number of pixels"},
        {"touch down 1 2 -1", "touch: '-1' is not a finger number (0 or more)"},
        {"touch up 2000 5", "touch: 2000 5 is off the 1080x1920 screen"},
        {"tap 1", "tap takes 2 arguments, got 1 (usage: tap X Y)"},
        {"tap 5 y", "tap: 'y' is not a number of pixels"},
        {"tap -1 5", "tap: -1 5 is off the 1080x1920 screen"},
        {"swipe sideways", "swipe: 'sideways' is not one of left, right, up, down"},
        {"swipe", "swipe takes 1 argument, got 0 (usage: swipe left|right|up|down)"},
        {"press", "press takes a control's name (usage: press NAME)"},
        {"focus", "focus takes 1 argument, got 0 (usage: focus out|in)"},
        {"focus away", "focus: 'away' is not one of out, in"},
        {"screenshot shot.png", "screenshot needs a window; this run is headless"},
        {"dump now", "dump takes 0 arguments, got 1 (usage: dump)"},
        {"bot x", "bot: 'x' is not a frame count"},
        {"bot", "bot takes 1 argument, got 0 (usage: bot N)"},
        {"frames 18446744073709551616", "frames: '18446744073709551616' is out of range (at most 100000000)"},
        {"frames 100000001", "frames: '100000001' is out of range (at most 100000000)"},
        {"wait 2000000", "wait: 2000000 seconds is too long a wait"},
        {"tap 1e3 5000", "tap: 1000 5000 is off the 1080x1920 screen"},
        {"jump\x07\x1b[2J", "unknown command 'jump\\x07\\x1b[2J'"},
        {"wait 1e-320", "wait: '1e-320' is out of range of a number of seconds"},
        {"wait 1e400", "wait: '1e400' is out of range of a number of seconds"},
        {"tap 1e39 5", "tap: '1e39' is out of range of a position in pixels"},
        {"touch down 5 1e-50", "touch: '1e-50' is out of range of a position in pixels"},
    };
    for (const Case& c : cases) {
        // The line under test is the fifth, after a comment, a command, a blank line and another
        // command. The good commands before it would already have played if lines were checked
        // only as they are reached.
        const auto result =
            run_script("# a comment\nframes 1\n\ntap 1 1\n" + std::string(c.line) + "\nframes 1\n");
        EXPECT_EQ(result.status, 2) << c.line;
        EXPECT_EQ(result.out, "") << c.line;
        // Only the end is compared, because the path before it belongs to a temporary file.
        EXPECT_TRUE(result.err.ends_with(".txt:5: " + std::string(c.message) + "\n")) << result.err;
    }
}

TEST(ScriptCheck, AHugeTokenIsQuotedAsAShortExcerptAndAByteOrderMarkIsSkipped) {
    // The line is exactly as long as a line may be, so it gets past the length check and fails as
    // an unknown command.
    const auto huge = run_script("frames 1\n" + std::string(kMaxLineBytes, '\x01') + "\n");
    EXPECT_EQ(huge.status, 2);
    EXPECT_LT(huge.err.size(), 300u);
    EXPECT_NE(huge.err.find(":2: unknown command '\\x01\\x01"), std::string::npos) << huge.err.substr(0, 300);
    // The raw control byte must not reach the error text, where a terminal would act on it.
    EXPECT_EQ(huge.err.find('\x01'), std::string::npos);

    // The mark is a literal of its own, since its last escape would otherwise swallow the f of
    // frames.
    const auto marked = run_script(
        "\xEF\xBB\xBF"
        "frames 1\n");
    EXPECT_EQ(marked.status, 0) << marked.err;
}

TEST(ScriptCheck, GameCommandsAreUnknownUntilTheGameAddsThem) {
    for (const auto& [line, name] : {std::pair{"dump", "dump"}, std::pair{"bot 3", "bot"}}) {
        // An empty factory takes the place of the fixture's, under which the same two commands are
        // known and complain only about their arguments.
        const auto result = run_script(line, {}, SceneFactory{});
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.ends_with(":1: unknown command '" + std::string(name) + "'\n")) << result.err;
    }
}

TEST(ScriptCheck, AScriptThatCannotBeReadFailsWithItsName) {
    RunOptions options;
    options.headless = true;
    options.script = "/nonexistent/run.txt";
    std::ostringstream out, err;
    EXPECT_EQ(run_headless(options, testing::fixture_factory(), out, err), 2);
    EXPECT_EQ(err.str(), "/nonexistent/run.txt: cannot open the script (No such file or directory)\n");
    EXPECT_EQ(out.str(), "");

    // The temporary folder exists and can be opened, so it needs a reason of its own. A new error
    // stream is used because the first still holds the earlier message.
    options.script = ::testing::TempDir();
    std::ostringstream err2;
    EXPECT_EQ(run_headless(options, testing::fixture_factory(), out, err2), 2);
    EXPECT_TRUE(err2.str().ends_with(": is a folder, not a script\n")) << err2.str();
}

TEST(ScriptCheck, AScriptBeyondItsBoundsOrNotAPlainFileIsRefusedUnplayed) {
    // The process id in the name keeps test runs that share the folder from meeting, as mkfifo
    // fails on a name already taken.
    const std::filesystem::path fifo =
        std::filesystem::path(::testing::TempDir()) / ("runner_fifo_" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nine-byte lines, as many as reach just past the bound: it falls within the last of them.
    const std::size_t lines_past = kMaxScriptBytes / 9 + 1;
    std::string too_big;
    for (std::size_t i = 0; i < lines_past; ++i) too_big += "frames 1\n";
    // Six letters, the padding and one digit make exactly kMaxLineBytes. One more digit, as added
    // in the cases below, is the smallest excess.
    const std::string long_line = "frames" + std::string(kMaxLineBytes - 7, ' ') + "1";  // at the bound
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: script is the path
        std::filesystem::path path;
        std::string message;
    };
    const Case cases[] = {
        {"a FIFO, which would wait for a writer for ever", {}, fifo, ": is a FIFO, not a script"},
        {"an endless device", {}, "/dev/zero", ": is a device, not a script"},
        {"a script past its size",
         too_big,
         {},
         ":" + std::to_string(lines_past) +
             ": the script goes on past 1048576 bytes, more than a script may hold"},
        {"a line past its length",
         "frames 1\n\n" + long_line + "1\n",
         {},
         ":3: the line is longer than 4096 bytes"},
        {"a last line past its length",
         "frames 1\n" + long_line + "1",
         {},
         ":2: the line is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        // Declared outside the if so that the script file object lives until the run and the
        // comparisons are over.
        std::optional<testing::ScriptFile> file;
        if (c.text) file.emplace(*c.text);
        options.headless = true;
        options.script = file ? file->path() : c.path;
        std::ostringstream out, err;
        EXPECT_EQ(run_headless(options, testing::fixture_factory(), out, err), 2) << c.what;
        // The whole text is compared, so a second message or a wrong path would fail as well.
        EXPECT_EQ(err.str(), options.script.string() + c.message + "\n") << c.what;
        EXPECT_EQ(out.str(), "") << c.what;
    }
    // The loop uses EXPECT and not ASSERT, so this line is reached and the FIFO removed even after
    // a failed case.
    std::filesystem::remove(fifo);

    const auto longest = run_script("frames 1\n" + long_line + "\n");
    EXPECT_EQ(longest.status, 0) << "a line of the greatest length plays: " << longest.err;
}

// The sound line is printed even when there is nothing to play. That is why the empty output asked
// for in the other tests shows a script refused before its run began.
TEST(ScriptCheck, AnEmptyScriptRunsNoFrame) {
    const auto result = run_script("\n# nothing\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "sound: Music pitch=1.85 muted=1\n");
}

}  // namespace
}  // namespace platform::script
