// Any command line (arguments split at zero bytes): a refusal is one short printable line, and what is
// accepted is within the documented bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "check.h"
#include "platform/script/options.h"
#include "platform/time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> args;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Two zero bytes in a row give an empty argument and a final one adds nothing: "a\0\0b\0"
    // becomes "a", "" and "b". Input past the 32nd argument is ignored.
    while (!rest.empty() && args.size() < 32) {
        const std::size_t end = rest.find('\0');
        args.push_back(rest.substr(0, end));
        // Without the npos test, npos + 1 would wrap to 0 and the last argument would be pushed
        // again until the limit.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::string error;
    const auto options = platform::script::parse_options(args, error);
    if (!options) {
        check(is_short_printable(error, 300), "a refusal is one short printable line");
        return 0;
    }
    const auto& runner = options->runner;
    // A tiny positive double can turn into 0 as a float, and 1.0 / 3.0 rounds up slightly, so both
    // ends are checked after the cast too.
    check(runner.dt <= 1.0 / 3.0 && static_cast<float>(runner.dt) > 0 &&
              static_cast<float>(runner.dt) <= platform::Time::kMaxFrameSeconds,
          "the frame time is within its bounds, also as the float a frame steps by");
    check(runner.width >= 1 && runner.width <= platform::script::kMaxScreenSide,
          "the width is within its bounds");
    check(runner.height >= 1 && runner.height <= platform::script::kMaxScreenSide,
          "the height is within bounds");
    check(!options->headless || !options->script.empty(), "a headless run has a script");
    return 0;
}
