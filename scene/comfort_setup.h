#pragma once
// The comfort settings in the scene: the settings object, the left-handed mirror of the run's controls
// and figures, and the gate that keeps the combo popup still under reduced motion.

#include <vector>

#include "game/comfort/comfort_settings.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace platform {
class Animator;
class Scene;
class UiRect;
}  // namespace platform

namespace scene {

struct GameScene;

// Mirrors its rectangles about the screen's vertical middle while the left-handed layout is on, and
// puts them back when it goes off. The right-handed layout is the one they were built with.
class Handedness final : public platform::Behaviour {
  public:
    std::vector<platform::Handle<platform::UiRect>> mirrored;

    void Apply();

  protected:
    void on_start() override;

  private:
    struct Placing {
        platform::Vec2 anchor_min, anchor_max, pivot, position;
    };
    std::vector<Placing> right_;
};

// On a copy of the combo popup: under reduced motion its bounce never plays; the number still shows.
class StillUnderReducedMotion final : public platform::Behaviour {
  public:
    platform::Handle<platform::Animator> animator;

  protected:
    // At once: a popup may be made and bounced in the same frame.
    void on_created() override;
};

// Created first thing after the store, so every other behaviour finds the settings at its start.
ComfortSettings& build_comfort_settings(platform::Scene& scene);

// Once the run's screen and the options dialog are built: the mirror over the run's controls and HUD.
void wire_comfort(platform::Scene& scene, GameScene& parts);

}  // namespace scene
