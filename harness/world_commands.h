#pragma once
// The world boards in scripted runs: "world sync" waits (at most 60 s) until the server has answered
// every request sent so far and hands the answers to the game, so that a run against a server gives the
// same trace each time; "world name NAME" sets the player's display name as the name entry does.

namespace platform::script {
class CommandRegistry;
}

namespace harness {

void add_world_commands(platform::script::CommandRegistry& registry);

}  // namespace harness
