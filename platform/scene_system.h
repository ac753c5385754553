#pragma once
// An engine service that keeps per-scene state and takes part in fixed phases of
// the frame (physics, animation, UI, audio). Each kind exists once per scene and is
// made on first use through Scene::system<T>().

#include <cstdint>

namespace platform {

class Scene;

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;

    // Not overridden, each marks itself so that the scene stops calling it on this system: an
    // override never calls these.
    // After input is sampled, before any start hook or tick.
    virtual void input_phase() { idle_phases_ |= kInputPhase; }
    // Once per physics tick, after the physics-tick hooks.
    virtual void physics_step(double /*seconds*/) { idle_phases_ |= kPhysicsStep; }
    // After routines, before late frame ticks; scaled and real seconds of this frame.
    virtual void animation_phase(float /*seconds*/, float /*real_seconds*/) {
        idle_phases_ |= kAnimationPhase;
    }
    // After removals; real (unscaled) seconds.
    virtual void end_of_frame(float /*real_seconds*/) { idle_phases_ |= kEndOfFrame; }

  private:
    friend class Scene;
    static constexpr std::uint8_t kInputPhase = 1, kPhysicsStep = 2, kAnimationPhase = 4, kEndOfFrame = 8;
    std::uint8_t idle_phases_ = 0;  // the phases found not overridden
};

}  // namespace platform
