/*
 * Runs short scripts against a small scene and compares the whole text trace they leave: sounds,
 * log lines, vibrations, warnings, errors and dumps. Most tests go through run_script, which hands
 * back an exit status, the trace and the error text; the last one builds the parts by hand and
 * steps the Runner itself. Frame numbers in the trace are the main evidence: touch commands only
 * queue a touch, and later frames deliver it, one change of a finger per frame. The Music line
 * comes with the scene's set-up, "started" with its first frame.
 */
#include "platform/script/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/script/builtin_commands.h"
#include "run_fixture.h"

namespace platform::script {
namespace {

using testing::run_script;

// The frame numbers add up like this: frames 1 runs frame 1, the tap takes 2 and 3, and frames 2
// delivers the queued down in 4 and the move in 5. The up is delivered by the wait, whose 0.05 s
// are three frames, 6 to 8, so the first dump says 8. bot 3 runs 9 to 11, and the second dump says
// 11.
TEST(ScriptRunner, TracesLogSoundsVibrationsAndDumpsInTheOrderTheyHappen) {
    const auto result = run_script(
        "# the fixture's trace\n"
        "frames 1\n"
        "tap 100 200\n"
        "\n"
        "touch down 10 20 1\n"
        "touch move 30 40 1\n"
        "frames 2\n"
        "touch up 30 40 1\n"
        "wait 0.05\n"
        "dump\n"
        "bot 3\n"
        "dump\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The finger's number decides what follows a lift in the fixture: 0 gives a sound and a
    // vibration, 1 a warning, 2 an error, so a single trace holds all these kinds of line.
    EXPECT_EQ(result.out,
              "sound: Music pitch=1.85 muted=1\n"
              "log: started\n"
              "log: frame 2: began 100,200 finger 0\n"
              "log: frame 3: ended 100,200 finger 0\n"
              "sound: Hit pitch=1.1 muted=0\n"
              "vibrate\n"
              "log: frame 4: began 10,20 finger 1\n"
              "log: frame 5: moved 30,40 finger 1\n"
              "log: frame 6: ended 30,40 finger 1\n"
              "warning: finger 1 lifted\n"
              "dump: {\"frame\":8}\n"
              "log: frame 9: began 100,100 finger 2\n"
              "log: frame 10: ended 100,100 finger 2\n"
              "error: finger 2 lifted\n"
              "log: frame 11: began 100,100 finger 2\n"
              "dump: {\"frame\":11}\n");
}

// A swipe is one frame down, four moves and one frame up at the last position. On 540 by 960 it
// starts at 270,480 and moves 25 pixels a frame, so it ends at 270 + 4 * 25 = 370. Up adds to y:
// 480 becomes 580.
TEST(ScriptRunner, SwipesSixFramesFromTheCentreScaledWithTheScreenWidth) {
    RunOptions options;
    options.runner.width = 540;
    options.runner.height = 960;
    const auto result = run_script("swipe right\nswipe up\n", options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "sound: Music pitch=1.85 muted=1\n"
              "log: started\n"
              "log: frame 1: began 270,480 finger 0\n"
              "log: frame 2: moved 295,480 finger 0\n"
              "log: frame 3: moved 320,480 finger 0\n"
              "log: frame 4: moved 345,480 finger 0\n"
              "log: frame 5: moved 370,480 finger 0\n"
              "log: frame 6: ended 370,480 finger 0\n"
              "sound: Hit pitch=1.1 muted=0\n"
              "vibrate\n"
              "log: frame 7: began 270,480 finger 0\n"
              "log: frame 8: moved 270,505 finger 0\n"
              "log: frame 9: moved 270,530 finger 0\n"
              "log: frame 10: moved 270,555 finger 0\n"
              "log: frame 11: moved 270,580 finger 0\n"
              "log: frame 12: ended 270,580 finger 0\n"
              "sound: Hit pitch=1.1 muted=0\n"
              "vibrate\n");
}

TEST(ScriptRunner, WaitRunsWholeFramesOfSimulatedTime) {
    struct Case {
        double seconds, dt;
        std::int64_t frames;
    };
    // Part of a frame counts as a whole one: 1/120 s is half a frame and gives 1, as does 1e-12 s,
    // while 0 gives none. Rounding error must not cost a frame either: 0.3 / 0.1 is slightly below
    // 3 in doubles and still has to give 3.
    for (const Case& c :
         {Case{1, 1.0 / 60, 60}, Case{0.05, 1.0 / 60, 3}, Case{0, 1.0 / 60, 0}, Case{1.0 / 120, 1.0 / 60, 1},
          Case{1e-12, 1.0 / 60, 1}, Case{2.5, 0.1, 25}, Case{0.3, 0.1, 3}})
        EXPECT_EQ(wait_frames(c.seconds, c.dt), c.frames) << c.seconds << " s at " << c.dt;
    // About 6e301 frames fit no 64-bit count, so the answer is no value instead of an overflowing
    // conversion.
    EXPECT_EQ(wait_frames(1e300, 1.0 / 60), std::nullopt);

    RunOptions options;
    options.runner.dt = 0.1;
    const auto result = run_script("wait 0.3\ndump\n", options);
    EXPECT_EQ(result.out, "sound: Music pitch=1.85 muted=1\nlog: started\ndump: {\"frame\":3}\n");
}

TEST(ScriptRunner, PressTapsTheNamedControlWhenTheScriptReachesIt) {
    // Btn_Play sits 400 reference pixels below the centre; at 540 wide that is 200 screen pixels.
    RunOptions options;
    options.runner.width = 540;
    options.runner.height = 960;
    // With y growing upwards, the control is at 480 - 200 = 280. The press takes two frames, as a
    // tap does.
    const auto result = run_script("frames 1\npress Btn_Play\n", options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "sound: Music pitch=1.85 muted=1\n"
              "log: started\n"
              "log: frame 2: began 270,280 finger 0\n"
              "log: clicked\n"
              "log: frame 3: ended 270,280 finger 0\n"
              "sound: Hit pitch=1.1 muted=0\n"
              "vibrate\n");
}

TEST(ScriptRunner, PressOfAMissingHiddenOrDisabledControlStopsTheRunAtItsLine) {
    // The last name differs from the real Btn_Play only in case, so the lookup has to be exact.
    for (const char* name : {"Btn_Missing", "Btn_Hidden", "Btn_Locked", "btn_play"}) {
        const auto result = run_script("frames 1\n\npress " + std::string(name) + "\nframes 5\n");
        EXPECT_EQ(result.status, 2) << name;
        EXPECT_EQ(result.out, "sound: Music pitch=1.85 muted=1\nlog: started\n") << name;
        EXPECT_TRUE(
            result.err.ends_with(":3: press: no active, enabled control named '" + std::string(name) + "'\n"))
            << result.err;
    }
}

TEST(ScriptRunner, TouchesQueuedAtTheEndOfTheScriptRunNoFrame) {
    // No command after the touch runs a frame, so the touch is never delivered and no "began" line
    // appears.
    const auto result = run_script("frames 1\ntouch down 5 5\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "sound: Music pitch=1.85 muted=1\nlog: started\n");
}

TEST(ScriptRunner, ReadsThePreferenceFileItIsGivenAndReportsADamagedOne) {
    // This scene plays no sound, so the trace holds only the coin line and what the preferences
    // report; -1 marks a value that was not found.
    const SceneFactory reads_coins{
        {}, [](Scene& scene) { log::info("coin " + std::to_string(scene.prefs().get_int("coin", -1))); }};
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("runner_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    RunOptions options;
    options.prefs = folder / "prefs.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // run reads it.
    std::ofstream(*options.prefs) << R"({"coin": 42})";
    EXPECT_EQ(run_script("frames 1\n", options, reads_coins).out, "log: coin 42\n");

    std::ofstream(*options.prefs) << "{\"coin\": 4";
    // JSON cut off in the middle does not stop the run: the status stays 0, the error comes first
    // in the trace, and the scene gets its default.
    const auto damaged = run_script("frames 1\n", options, reads_coins);
    EXPECT_EQ(damaged.status, 0);
    EXPECT_TRUE(damaged.out.starts_with("error: prefs: " + options.prefs->string() + " is damaged"))
        << damaged.out;
    EXPECT_TRUE(damaged.out.ends_with("\nlog: coin -1\n")) << damaged.out;
    // Without a preference path the file written above must not be picked up.
    EXPECT_EQ(run_script("frames 1\n", {}, reads_coins).out, "log: coin -1\n");

    // The factory's key types reach the file: text where a number belongs is damage, said in the trace.
    SceneFactory typed = reads_coins;
    typed.pref_types = {{"coin", PrefType::integer}};
    std::ofstream(*options.prefs) << R"({"coin": "42"})";
    // The text "42" is not converted to a number; the scene sees -1 as if the key were absent.
    const auto mistyped = run_script("frames 1\n", options, typed);
    EXPECT_NE(mistyped.out.find("\"coin\" holds text, not a number"), std::string::npos) << mistyped.out;
    EXPECT_TRUE(mistyped.out.ends_with("\nlog: coin -1\n")) << mistyped.out;
    std::filesystem::remove_all(folder);
}

TEST(ScriptRunner, StepsOneFrameAtATimeForAWindowToShowEach) {
    Script script = parse_script("tap 1 1\nframes 2\n", "steps.txt");
    CommandRegistry registry;
    add_builtin_commands(registry, {});
    // The script is checked against the registry before the Runner gets it, as the commands must
    // be known by then.
    ASSERT_EQ(registry.check(script), std::nullopt);
    std::ostringstream out;
    Trace trace(out);
    Scene scene;
    Runner runner(scene, script, registry, trace, {});
    int steps = 0;
    // Each successful step runs exactly one frame, even inside a command that spans several, so
    // the scene's frame number keeps pace with the count.
    while (runner.step()) {
        ++steps;
        EXPECT_EQ(scene.time().frame, static_cast<std::uint64_t>(steps));
    }
    // Two frames for the tap and two for frames 2.
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(runner.frames_run(), 4u);
    // Stepping past the end stays false and runs nothing; the missing error tells a finished
    // script from a failed one.
    EXPECT_FALSE(runner.step());
    EXPECT_EQ(runner.error(), std::nullopt);
}

}  // namespace
}  // namespace platform::script
