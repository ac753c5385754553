/*
 * Holds script commands by name and checks a whole script against them before it runs, stopping at
 * the first bad line.
 */
#include "platform/script/command_registry.h"

#include <algorithm>

#include "platform/script/excerpt.h"

namespace platform::script {

// Replaces in place or appends; growing the list may move the commands, so a pointer from find
// must not be kept across an add.
void CommandRegistry::add(Command command) {
    auto same = std::find_if(commands_.begin(), commands_.end(),
                             [&](const Command& c) { return c.name == command.name; });
    if (same != commands_.end())
        *same = std::move(command);
    else
        commands_.push_back(std::move(command));
}

const Command* CommandRegistry::find(std::string_view name) const {
    for (const Command& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

std::optional<ScriptError> CommandRegistry::check(const Script& script) const {
    for (const ScriptLine& line : script.lines) {
        const Command* command = find(line.command);
        if (!command) return ScriptError{line.number, "unknown command " + excerpt(line.command)};
        // A command without a check accepts whatever arguments it gets.
        if (!command->check) continue;
        if (std::string problem = command->check(line); !problem.empty())
            return ScriptError{line.number, std::move(problem)};
    }
    return std::nullopt;
}

std::string check_arg_count(const ScriptLine& line, std::size_t min, std::size_t max,
                            std::string_view usage) {
    const std::size_t n = line.args.size();
    if (n >= min && n <= max) return {};
    // With bounds 3 and 4 and two arguments given, the text reads: touch takes 3 to 4 arguments,
    // got 2.
    std::string expected =
        min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    return line.command + " takes " + expected + (max == 1 && min == 1 ? " argument" : " arguments") +
           ", got " + std::to_string(n) + " (usage: " + std::string(usage) + ")";
}

}  // namespace platform::script
