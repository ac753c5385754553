#pragma once
// Watching a replay: its controls over a fresh game scene built on the replay's store, and the watcher
// that plays the recorded frames in it. Kept while the scene lives.

#include <memory>

#include "platform/replay/replay.h"

namespace platform {
class Scene;
}

namespace scene {

// After build_game_scene(scene) on StoreFor(replay), the scene prepared by PrepareScene.
std::shared_ptr<void> watch_replay(platform::Scene& scene, platform::replay::Replay replay);

}  // namespace scene
