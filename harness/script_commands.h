#pragma once
// The game's own script commands: "dump" prints the run's state, "bot N" plays until N more blocks are
// knocked out, the character dies or two minutes of simulated time pass.

namespace platform::script {
class CommandRegistry;
}

namespace harness {

void add_game_commands(platform::script::CommandRegistry& registry);

}  // namespace harness
