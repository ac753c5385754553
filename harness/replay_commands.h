#pragma once
// Replays in scripted runs: every run is recorded and a level's new best kept on the scene's shelf;
// --record FILE writes each finished run's replay too (the first to FILE, the Nth after it to FILE-N), and
// `replay FILE` plays one back in a fresh game and prints "replay: {JSON}" (score, blocks, level, seed,
// frames, matched).

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class Scene;
}
namespace platform::script {
class CommandRegistry;
}

namespace harness {

// Kept while the scene lives. Every run's best is kept on the scene's shelf; without a path nothing
// more, with an empty one the last run is kept for its challenge only, else written there too.
std::shared_ptr<void> record_runs(platform::Scene& scene, const std::optional<std::filesystem::path>& path);
void add_replay_command(platform::script::CommandRegistry& registry);

}  // namespace harness
