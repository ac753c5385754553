#pragma once
// Advances the scene's animators once a frame, each in scaled or real time as it asks, in the order
// they were created.

#include <vector>

#include "platform/registry.h"
#include "platform/scene_system.h"

namespace platform {

class Animator;
class Scene;

class AnimationSystem final : public SceneSystem {
  public:
    explicit AnimationSystem(Scene& /*scene*/) {}

    std::size_t animator_count() const { return animators_.size(); }

    // Live animators only; a scaled time of 0 (paused) leaves all but the unscaled ones as they are.
    void animation_phase(float seconds, float real_seconds) override;

  private:
    friend class Animator;
    Registry<Animator> animators_;
};

}  // namespace platform
