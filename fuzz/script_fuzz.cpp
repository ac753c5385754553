// A script of any bytes through the bounded reader and the check every run makes before its first frame: no
// failure, and a refusal is one short printable line however wild the script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "platform/script/builtin_commands.h"
#include "platform/script/command_registry.h"
#include "platform/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const platform::script::CommandRegistry registry = [] {
        platform::script::CommandRegistry r;
        platform::script::add_builtin_commands(r, {});
        return r;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string refused;
    const auto read = platform::script::read_script(text, "fuzz.txt", refused);
    if (!read) {
        check(refused.starts_with("fuzz.txt:") && is_short_printable(refused, 300),
              "a script past its bounds is refused with its line");
        return 0;
    }
    const platform::script::Script& script = *read;
    for (const auto& line : script.lines) {
        check(!line.command.empty() && line.command.front() != '#', "a kept line has a command");
        check(line.number >= 1, "lines are numbered from 1");
    }
    if (const auto problem = registry.check(script)) {
        check(problem->line >= 1, "a refusal names its line");
        check(is_short_printable(problem->message, 300), "a refusal is one short printable line");
    }
    return 0;
}
