#pragma once
// Watching a replay: the menu's way in, and its controls over a fresh game scene built on the replay's
// store with the watcher that plays the recorded frames in it. Only a driver that can put the game's
// scene away for the watched one (the desktop window, scripted runs) builds them.

#include <memory>

#include "platform/replay/replay.h"

namespace platform {
class Scene;
}

namespace scene {

// Btn_WatchBest, under the daily column's corner; after build_game_scene(scene).
void add_watch_best(platform::Scene& scene);
// Kept while the scene lives. After build_game_scene(scene) on StoreFor(replay), the scene prepared by
// PrepareScene.
std::shared_ptr<void> watch_replay(platform::Scene& scene, platform::replay::Replay replay);

}  // namespace scene
