/*
 * Builds the script commands that run frames, wait, send touches, press a named control and change
 * the app's focus. Each pairs a check, which returns the problem or an empty string, with an
 * action on the runner. The check keeps nothing, so the action parses the same words again and
 * dereferences the results untested: it relies on the check having accepted that very line. Tap,
 * swipe and press run frames between the touches they queue, while touch and focus run none and
 * take effect in frames that later lines run.
 */
#include "platform/script/builtin_commands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app_events.h"
#include "platform/scene.h"
#include "platform/script/excerpt.h"
#include "platform/script/numbers.h"
#include "platform/script/trace.h"
#include "platform/ui/canvas.h"

namespace platform::script {
namespace {

// Scaled by the real width when a swipe runs: a screen 540 wide gets 200 * 540 / 1080 = 100
// pixels.
constexpr float kSwipeDistance = 200;  // pixels on a screen this wide
constexpr float kSwipeReferenceWidth = 1080;
constexpr int kSwipeMoves = 4;

std::optional<TouchEventKind> touch_kind(std::string_view word) {
    if (word == "down") return TouchEventKind::down;
    if (word == "move") return TouchEventKind::move;
    if (word == "up") return TouchEventKind::up;
    return std::nullopt;
}

// Unit vectors with y up, so "up" raises y.
std::optional<Vec2> swipe_direction(std::string_view word) {
    if (word == "left") return Vec2{-1, 0};
    if (word == "right") return Vec2{1, 0};
    if (word == "up") return Vec2{0, 1};
    if (word == "down") return Vec2{0, -1};
    return std::nullopt;
}

// A pixel position from two words; the problem in `problem` when there is none on the screen.
std::optional<Vec2> point(const ScriptLine& line, std::size_t first, const RunnerSettings& screen,
                          std::string& problem) {
    auto x = parse_number<float>(line.args[first]);
    auto y = parse_number<float>(line.args[first + 1]);
    if (!x || !y) {
        // Blames x if it failed to parse, otherwise y, so with two bad words only the first is
        // reported.
        const std::string& text = line.args[x ? first + 1 : first];
        problem =
            line.command + ": " + excerpt(text) +
            (is_decimal(text) ? " is out of range of a position in pixels" : " is not a number of pixels");
        return std::nullopt;
    }
    // Both far edges count as on the screen: x may equal the width and y the height.
    if (*x < 0 || *y < 0 || *x > static_cast<float>(screen.width) || *y > static_cast<float>(screen.height)) {
        problem = line.command + ": " + format_decimal(*x) + " " + format_decimal(*y) + " is off the " +
                  std::to_string(screen.width) + "x" + std::to_string(screen.height) + " screen";
        return std::nullopt;
    }
    return Vec2{*x, *y};
}

// Takes two frames. Each touch gets a frame of its own, so the press and the release are never
// taken in the same one.
void tap_at(Runner& runner, Vec2 at) {
    runner.queue_touch({TouchEventKind::down, 0, at});
    runner.run_frames(1);
    runner.queue_touch({TouchEventKind::up, 0, at});
    runner.run_frames(1);
}

Command frames_command() {
    return {"frames",
            [](const ScriptLine& line) {
                if (auto e = check_arg_count(line, 1, 1, "frames N"); !e.empty()) return e;
                const auto count = parse_count(line.args[0]);
                // A whole number that parse_count still refuses is too large for it, which
                // deserves a different message from a word that is no count at all. The test
                // further down catches counts that parse but pass the limit.
                if (!count && is_whole_number(line.args[0]))
                    return "frames: " + excerpt(line.args[0]) + " is out of range (at most " +
                           std::to_string(kMaxCommandFrames) + ")";
                if (!count)
                    return "frames: " + excerpt(line.args[0]) +
                           " is not a frame count (a whole number, 0 or more)";
                if (*count > kMaxCommandFrames)
                    return "frames: " + excerpt(line.args[0]) + " is out of range (at most " +
                           std::to_string(kMaxCommandFrames) + ")";
                return std::string();
            },
            [](Runner& runner, const ScriptLine& line) { runner.run_frames(*parse_count(line.args[0])); }};
}

Command wait_command(const RunnerSettings& settings) {
    // Copied out so that both lambdas hold the value itself and do not refer to the caller's
    // settings.
    const double dt = settings.dt;
    return {"wait",
            [dt](const ScriptLine& line) {
                if (auto e = check_arg_count(line, 1, 1, "wait SECONDS"); !e.empty()) return e;
                auto seconds = parse_number<double>(line.args[0]);
                // Text that is a decimal yet gives no double is out of range; any other failure
                // falls through to the next message.
                if (!seconds && is_decimal(line.args[0]))
                    return "wait: " + excerpt(line.args[0]) + " is out of range of a number of seconds";
                if (!seconds || *seconds < 0)
                    return "wait: " + excerpt(line.args[0]) + " is not a number of seconds, 0 or more";
                // Uses the same conversion as the action, so a wait accepted here is sure to have
                // a frame count there.
                if (!wait_frames(*seconds, dt)) {
                    const std::string& text = line.args[0];
                    return "wait: " + (text.size() <= kQuotedBytes ? text : excerpt(text)) +
                           " seconds is too long a wait";
                }
                return std::string();
            },
            [dt](Runner& runner, const ScriptLine& line) {
                runner.run_frames(*wait_frames(*parse_number<double>(line.args[0]), dt));
            }};
}

// Only queues the touch. Consecutive touch lines therefore reach the same next frame, which lets a
// script move several fingers at once; a frame-running command must follow for them to be taken.
Command touch_command(const RunnerSettings& settings) {
    return {"touch",
            [settings](const ScriptLine& line) {
                if (auto e = check_arg_count(line, 3, 4, "touch down|move|up X Y [FINGER]"); !e.empty())
                    return e;
                if (!touch_kind(line.args[0]))
                    return "touch: " + excerpt(line.args[0]) + " is not one of down, move, up";
                std::string problem;
                if (!point(line, 1, settings, problem)) return problem;
                if (line.args.size() == 4 && !parse_count(line.args[3]))
                    return "touch: " + excerpt(line.args[3]) + " is not a finger number (0 or more)";
                return std::string();
            },
            [settings](Runner& runner, const ScriptLine& line) {
                std::string unused;
                // Without a fourth word the finger is 0, the one that tap and swipe use too.
                const int finger = line.args.size() == 4 ? *parse_count(line.args[3]) : 0;
                runner.queue_touch({*touch_kind(line.args[0]), finger, *point(line, 1, settings, unused)});
            }};
}

Command tap_command(const RunnerSettings& settings) {
    return {"tap",
            [settings](const ScriptLine& line) {
                if (auto e = check_arg_count(line, 2, 2, "tap X Y"); !e.empty()) return e;
                std::string problem;
                // The position itself is not needed here: point leaves the problem empty when it
                // finds one, and that empty string is the check's success.
                point(line, 0, settings, problem);
                return problem;
            },
            [settings](Runner& runner, const ScriptLine& line) {
                std::string unused;
                tap_at(runner, *point(line, 0, settings, unused));
            }};
}

// Starts at the centre of the screen and takes six frames: one for down, four for the moves, one
// for up. On a 1080x1920 screen "right" goes down at (540, 960), moves through x = 590, 640, 690
// and 740, and lifts at 740.
Command swipe_command() {
    return {"swipe",
            [](const ScriptLine& line) {
                if (auto e = check_arg_count(line, 1, 1, "swipe left|right|up|down"); !e.empty()) return e;
                if (!swipe_direction(line.args[0]))
                    return "swipe: " + excerpt(line.args[0]) + " is not one of left, right, up, down";
                return std::string();
            },
            [](Runner& runner, const ScriptLine& line) {
                const Vec2 size = runner.screen_size();
                const Vec2 from{size.x / 2, size.y / 2};
                // Scaled by the width for vertical swipes as well, so all four directions cover
                // the same distance.
                const Vec2 way =
                    *swipe_direction(line.args[0]) * (kSwipeDistance * size.x / kSwipeReferenceWidth);
                runner.queue_touch({TouchEventKind::down, 0, from});
                runner.run_frames(1);
                for (int i = 1; i <= kSwipeMoves; ++i) {
                    const float part = static_cast<float>(i) / kSwipeMoves;
                    runner.queue_touch({TouchEventKind::move, 0, from + way * part});
                    runner.run_frames(1);
                }
                runner.queue_touch({TouchEventKind::up, 0, from + way});
                runner.run_frames(1);
            }};
}

// The control is looked up when the script reaches the line: earlier frames may open the dialog it is on.
Command press_command() {
    return {"press",
            [](const ScriptLine& line) {
                // The explicit std::string matters: the lambda's return type is deduced, and a
                // bare literal would disagree with the other return.
                if (line.rest.empty()) return std::string("press takes a control's name (usage: press NAME)");
                return std::string();
            },
            [](Runner& runner, const ScriptLine& line) {
                const auto control = runner.scene().system<Canvas>().find_control(line.rest);
                // A control that is found but not interactable fails the script just as a missing
                // one does, instead of being tapped to no effect.
                if (!control || !control->interactable) {
                    runner.fail("press: no active, enabled control named " + excerpt(line.rest));
                    return;
                }
                tap_at(runner, control->centre);
            }};
}

// What the host reports when the app goes to the background and comes back; heard in the next frame.
Command focus_command() {
    return {"focus",
            [](const ScriptLine& line) {
                if (auto e = check_arg_count(line, 1, 1, "focus out|in"); !e.empty()) return e;
                if (line.args[0] != "out" && line.args[0] != "in")
                    return "focus: " + excerpt(line.args[0]) + " is not one of out, in";
                return std::string();
            },
            [](Runner& runner, const ScriptLine& line) {
                AppEvents& app = runner.scene().system<AppEvents>();
                if (line.args[0] == "out") {
                    // Leaving makes two calls, a pause request and the loss of focus; coming back
                    // only restores the focus.
                    app.request_pause();
                    app.set_focused(false);
                } else {
                    app.set_focused(true);
                }
            }};
}

}  // namespace

// Rounds up, so a wait never falls short by part of a frame: 0.02 seconds at 60 frames a second is
// 1.2 frames and gives 2. Zero seconds gives 0 frames.
std::optional<std::int64_t> wait_frames(double seconds, double dt) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(seconds >= 0) || !(dt > 0)) return std::nullopt;
    // The slack keeps "wait 1" at 60 frames, not 61, when 1 / dt lands a hair above a whole number.
    const double exact = seconds / dt;
    // The slack is relative, a billionth of the count: at 60 frames it is 0.00000006, far too
    // little to drop a frame that is really needed.
    const double frames = std::ceil(exact - exact * 1e-9);
    // Must come before the cast, which is undefined for a value that does not fit. An infinite
    // wait has become NaN by now and fails this test as well.
    if (!(frames <= static_cast<double>(kMaxCommandFrames))) return std::nullopt;
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(frames));
}

// Only the commands that need the frame length or the screen bounds for their checks take the
// settings; swipe asks the runner for the size as it runs.
void add_builtin_commands(CommandRegistry& registry, const RunnerSettings& settings) {
    registry.add(frames_command());
    registry.add(wait_command(settings));
    registry.add(touch_command(settings));
    registry.add(tap_command(settings));
    registry.add(swipe_command());
    registry.add(press_command());
    registry.add(focus_command());
}

}  // namespace platform::script
