/*
 * Turns the arguments of a scripted run into RunOptions in one pass from left to right. Each
 * argument in option position must be a known name not met before, and all but --headless take the
 * argument after them as their value. The first problem stops the pass with a message in error and
 * no options. The rule that joins two options is checked after the loop, so their order does not
 * matter.
 */
#include "platform/script/options.h"

#include <limits>
#include <set>

#include "platform/calendar.h"
#include "platform/script/excerpt.h"
#include "platform/script/numbers.h"

namespace platform::script {
namespace {

// parse_number takes the whole text or nothing, so the empty height in "1080x" is refused just
// like 0 or 16385.
std::optional<int> screen_side(std::string_view text) {
    auto side = parse_number<int>(text);
    if (!side || *side < 1 || *side > kMaxScreenSide) return std::nullopt;
    return side;
}

}  // namespace

std::optional<RunOptions> parse_options(std::span<const std::string_view> args, std::string& error) {
    RunOptions options;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // A name let through here needs its own branch below, since the final else treats whatever
        // remains as --size.
        if (option != "--headless" && option != "--script" && option != "--seed" && option != "--prefs" &&
            option != "--dt" && option != "--size" && option != "--record" && option != "--date" &&
            option != "--challenge" && option != "--server") {
            error = "unknown option " + excerpt(option);
            return std::nullopt;
        }
        if (!seen.insert(option).second) {
            error = std::string(option) + " is given twice";
            return std::nullopt;
        }
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = std::string(option) + " needs a value";
            return std::nullopt;
        }
        // Moves i onto the value, so the loop's own ++i lands on the next option. The value is not
        // compared with option names: in "--script --seed", the script's path is "--seed".
        const std::string_view value = args[++i];
        // Fills error and returns nullopt, so that a branch can refuse its value in one statement.
        auto bad = [&](std::string_view what) {
            error = std::string(option) + ": " + excerpt(value) + " is not " + std::string(what);
            return std::nullopt;
        };
        if (option == "--script") {
            if (value.empty()) return bad("a script file");
            options.script = std::filesystem::path(value);
        } else if (option == "--date") {
            if (!day_number(value)) return bad("a date YYYY-MM-DD (from 1970)");
            options.date = std::string(value);
        } else if (option == "--challenge") {
            // The game reads it, and says what is wrong with it; an empty text is no challenge at all.
            if (value.empty()) return bad("a challenge");
            options.challenge = std::string(value);
        } else if (option == "--server") {
            // Its form is checked where the link to it is made.
            if (value.empty()) return bad("a server address");
            options.server = std::string(value);
        } else if (option == "--record") {
            if (value.empty()) return bad("a replay file");
            options.record = std::filesystem::path(value);
        } else if (option == "--prefs") {
            if (value.empty()) return bad("a preference file");
            options.prefs = std::filesystem::path(value);
        } else if (option == "--seed") {
            auto seed = parse_number<std::uint64_t>(value);
            // Digits alone that fail to parse can only be too large: 18446744073709551616, one
            // above the limit, gets the range message, while "-1" and "12a" go on to the next
            // check.
            if (!seed && is_whole_number(value)) {
                error = "--seed: " + excerpt(value) + " is out of range (at most " +
                        std::to_string(std::numeric_limits<std::uint64_t>::max()) + ")";
                return std::nullopt;
            }
            if (!seed) return bad("a seed (a whole number, 0 or more)");
            options.seed = *seed;
        } else if (option == "--dt") {
            auto dt = parse_number<double>(value);
            // Text that is no decimal, or a parsed value of 0 or less, is refused here. A
            // well-written decimal that a double cannot hold, such as 1e999, goes on to the range
            // message instead.
            if ((!dt && !is_decimal(value)) || (dt && *dt <= 0))
                return bad("a frame time in seconds (more than 0, at most 1/3)");
            // A frame steps the scene by the float nearest dt: one that rounds to less than a normal
            // float advances no time. Longer frames than 1/3 are cut short by the scene; the limit is
            // checked in double, where a decimal just above 1/3 does not round down onto it.
            if (!dt || *dt > 1.0 / 3.0 || !(static_cast<float>(*dt) >= std::numeric_limits<float>::min())) {
                error =
                    "--dt: " + excerpt(value) + " is out of range (a frame time from about 1.2e-38 to 1/3 s)";
                return std::nullopt;
            }
            options.runner.dt = *dt;
        } else {
            // Split at the first x: "1080x1920" gives 1080 and 1920, while "1x2x3" leaves "2x3" as
            // the height, which does not parse.
            const std::size_t x = value.find('x');
            auto width = x == std::string_view::npos ? std::nullopt : screen_side(value.substr(0, x));
            auto height = x == std::string_view::npos ? std::nullopt : screen_side(value.substr(x + 1));
            if (!width || !height) return bad("a screen size WxH in pixels (1 to 16384 each)");
            options.runner.width = *width;
            options.runner.height = *height;
        }
    }
    if (options.headless && options.script.empty()) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    return options;
}

}  // namespace platform::script
