/*
 * Defines the game's script commands and puts them in the registry. Each command pairs a check,
 * which returns a problem text or an empty string when the line is fine, with an action that runs
 * on the runner. The actions parse the numbers again and use them without testing, so an action
 * may rely only on what its check has accepted. The longer commands just fill in a goal and hand
 * it to the bot, the monkey or the soak.
 */
#include "harness/script_commands.h"

#include <cstdint>
#include <limits>
#include <string>

#include "harness/bot.h"
#include "harness/dump.h"
#include "harness/monkey.h"
#include "harness/replay_commands.h"
#include "harness/soak.h"
#include "harness/world_commands.h"
#include "platform/clipboard.h"
#include "platform/scene.h"
#include "platform/script/builtin_commands.h"
#include "platform/script/command_registry.h"
#include "platform/script/excerpt.h"
#include "platform/script/numbers.h"
#include "platform/script/runner.h"
#include "platform/script/trace.h"
#include "platform/time.h"

namespace harness {

namespace {

// A number written well that its type cannot hold is out of range, not malformed, as the built-in
// commands say it.
std::string count_problem(const std::string& command, const std::string& text, const char* what) {
    // Call this only after parsing has failed, as the text is not parsed again here. For example,
    // 3000000000 is a whole number that an int cannot hold, so it gets the range message with
    // 2147483647, while "ten" gets the one below.
    if (platform::script::is_whole_number(text))
        return command + ": " + platform::script::excerpt(text) + " is out of range (at most " +
               std::to_string(std::numeric_limits<int>::max()) + ")";
    return command + ": " + platform::script::excerpt(text) + " is not " + what;
}

std::string seed_problem(const std::string& command, const std::string& text) {
    // The same split as for counts, with the 64-bit limit: 18446744073709551616 is one too many
    // and is reported as out of range.
    if (platform::script::is_whole_number(text))
        return command + ": " + platform::script::excerpt(text) + " is out of range (at most " +
               std::to_string(std::numeric_limits<std::uint64_t>::max()) + ")";
    return command + ": " + platform::script::excerpt(text) + " is not a seed (a whole number, 0 or more)";
}

platform::script::Command dump_command() {
    return {"dump",
            [](const platform::script::ScriptLine& line) {
                return platform::script::check_arg_count(line, 0, 0, "dump");
            },
            [](platform::script::Runner& runner, const platform::script::ScriptLine&) {
                runner.trace().dump(dump_state(runner.scene()));
            }};
}

platform::script::Command bot_command() {
    return {"bot",
            [](const platform::script::ScriptLine& line) {
                // The argument count comes first, since the next test reads args[0].
                if (auto e = platform::script::check_arg_count(line, 1, 1, "bot N"); !e.empty()) return e;
                if (!platform::script::parse_count(line.args[0]))
                    return count_problem("bot", line.args[0],
                                         "a number of blocks (a whole number, 0 or more)");
                return std::string();
            },
            [](platform::script::Runner& runner, const platform::script::ScriptLine& line) {
                // Only the block count is set; the time limit used below is the goal's default.
                const BotGoal goal{.blocks = *platform::script::parse_count(line.args[0])};
                // A bot plays frame by frame, so its time limit is what bounds it.
                if (!platform::script::wait_frames(goal.max_seconds, runner.settings().dt)) {
                    // Tested here and not in the check, because it needs the runner's dt. The
                    // block count plays no part: when dt is too small even "bot 1" fails, since
                    // the bot might use its whole time limit.
                    runner.fail("bot: " + platform::script::format_decimal(goal.max_seconds) +
                                " s of play at this --dt would run more than " +
                                std::to_string(platform::script::kMaxCommandFrames) + " frames");
                    return;
                }
                run_bot(runner, goal);
            }};
}

platform::script::Command monkey_command() {
    return {"monkey",
            [](const platform::script::ScriptLine& line) {
                if (auto e = platform::script::check_arg_count(line, 1, 3, "monkey N [SEED [REPLAY]]");
                    !e.empty())
                    return e;
                if (!platform::script::parse_count(line.args[0]))
                    return count_problem("monkey", line.args[0],
                                         "a number of events (a whole number, 0 or more)");
                // The seed is optional, so its presence is tested before it is read. The third
                // argument, a path, is taken as it stands.
                if (line.args.size() >= 2 && !platform::script::parse_number<std::uint64_t>(line.args[1]))
                    return seed_problem("monkey", line.args[1]);
                return std::string();
            },
            [](platform::script::Runner& runner, const platform::script::ScriptLine& line) {
                // Arguments left out keep the goal's defaults: "monkey 500" draws with seed 1,
                // "monkey 500 7" with seed 7, and both leave the replay path empty.
                MonkeyGoal goal;
                goal.events = *platform::script::parse_count(line.args[0]);
                if (line.args.size() >= 2)
                    goal.seed = *platform::script::parse_number<std::uint64_t>(line.args[1]);
                if (line.args.size() == 3) goal.replay = line.args[2];
                // The line number goes along because a failure's replay script has to start with
                // the script lines before this one.
                run_monkey(runner, goal, line.number);
            }};
}

// One frame of its own length, as the monkey plays them between the fixed ones (its replays use it).
platform::script::Command step_command() {
    return {"step",
            [](const platform::script::ScriptLine& line) {
                if (auto e = platform::script::check_arg_count(line, 1, 1, "step S"); !e.empty()) return e;
                const auto seconds = platform::script::parse_number<float>(line.args[0]);
                // A decimal that did not parse is one a float cannot hold, such as a 1 with forty
                // zeros, so it is called out of range and not malformed.
                if (!seconds && platform::script::is_decimal(line.args[0]))
                    return "step: " + platform::script::excerpt(line.args[0]) +
                           " is out of range of a frame length";
                // Written as a negated range so that NaN, which fails both comparisons, is refused
                // too. Zero passes, and 0.5 is over the limit.
                if (!seconds || !(*seconds >= 0 && *seconds <= platform::Time::kMaxFrameSeconds))
                    return "step: " + platform::script::excerpt(line.args[0]) +
                           " is not a frame length (0 to 1/3 s)";
                return std::string();
            },
            [](platform::script::Runner& runner, const platform::script::ScriptLine& line) {
                // Steps the scene directly with the given length, so the runner's fixed dt has no
                // say in this frame.
                runner.scene().step(*platform::script::parse_number<float>(line.args[0]));
            }};
}

// Text the player copied elsewhere, for the game to paste.
platform::script::Command clipboard_command() {
    return {"clipboard",
            [](const platform::script::ScriptLine& line) {
                if (line.rest.empty()) return std::string("clipboard takes a text (usage: clipboard TEXT)");
                return std::string();
            },
            [](platform::script::Runner& runner, const platform::script::ScriptLine& line) {
                // The text is the rest of the line, not its separate arguments, so a text of
                // several words is set as one.
                runner.scene().system<platform::Clipboard>().set_text(line.rest);
            }};
}

platform::script::Command soak_command() {
    return {"soak",
            [](const platform::script::ScriptLine& line) {
                if (auto e = platform::script::check_arg_count(line, 1, 2, "soak N [SEED]"); !e.empty())
                    return e;
                if (!platform::script::parse_count(line.args[0]))
                    return count_problem("soak", line.args[0],
                                         "a number of runs (a whole number, 0 or more)");
                // Without a seed the goal's default of 1 is used, so "soak 25" and "soak 25 1"
                // play with the same draws.
                if (line.args.size() == 2 && !platform::script::parse_number<std::uint64_t>(line.args[1]))
                    return seed_problem("soak", line.args[1]);
                return std::string();
            },
            [](platform::script::Runner& runner, const platform::script::ScriptLine& line) {
                SoakGoal goal{.runs = *platform::script::parse_count(line.args[0])};
                if (line.args.size() == 2)
                    goal.seed = *platform::script::parse_number<std::uint64_t>(line.args[1]);
                run_soak(runner, goal);
            }};
}

}  // namespace

// A new command needs its line here before scripts can use it. The replay and world commands are
// built in their own files and add themselves through the same registry.
void add_game_commands(platform::script::CommandRegistry& registry) {
    registry.add(dump_command());
    registry.add(bot_command());
    registry.add(monkey_command());
    registry.add(step_command());
    registry.add(soak_command());
    registry.add(clipboard_command());
    add_replay_command(registry);
    add_world_commands(registry);
}

}  // namespace harness
