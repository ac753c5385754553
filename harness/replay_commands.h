#pragma once
// Replays in scripted runs: --record FILE writes each finished run's replay (the first to FILE, the
// Nth after it to FILE-N), and `replay FILE` plays one back in a fresh game and prints
// "replay: {JSON}" (score, blocks, level, seed, frames, matched).

#include <filesystem>
#include <memory>

namespace platform {
class Scene;
}
namespace platform::script {
class CommandRegistry;
}

namespace harness {

// Kept while the scene lives. With an empty path nothing is written: the last run is kept for its
// challenge only.
std::shared_ptr<void> record_runs(platform::Scene& scene, const std::filesystem::path& path);
void add_replay_command(platform::script::CommandRegistry& registry);

}  // namespace harness
