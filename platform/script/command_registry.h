#pragma once
// The commands a script may use. The engine adds its own (frames, tap, swipe, ...); a game adds more
// (a state dump, a bot) before the script is checked, so that a bad line fails before any frame runs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/script.h"

namespace platform::script {

class Runner;

struct Command {
    std::string name;
    // What is wrong with the line's arguments, or empty when they are fine. Runs before any frame.
    std::function<std::string(const ScriptLine&)> check;
    // Runs when the script reaches the line, after every frame the lines before it asked for.
    std::function<void(Runner&, const ScriptLine&)> run;
};

class CommandRegistry {
  public:
    // A name added again replaces the earlier command.
    void add(Command command);
    const Command* find(std::string_view name) const;

    // The first line that names no command or whose arguments fail their check.
    std::optional<ScriptError> check(const Script& script) const;

  private:
    std::vector<Command> commands_;
};

// For checks: "NAME takes no arguments" etc. when the count is outside [min, max], else empty.
std::string check_arg_count(const ScriptLine& line, std::size_t min, std::size_t max, std::string_view usage);

}  // namespace platform::script
