#pragma once
// The comfort settings in the scene: the settings object, and the left-handed mirror over the run's
// controls and figures.

#include "game/comfort/comfort_settings.h"

namespace platform {
class Scene;
}

namespace scene {

struct GameScene;

// Created first thing after the store, so every other behaviour finds the settings at its start.
ComfortSettings& build_comfort_settings(platform::Scene& scene);

// Once the run's screen and the options dialog are built: the mirror over the run's controls and HUD.
void wire_comfort(platform::Scene& scene, GameScene& parts);

}  // namespace scene
