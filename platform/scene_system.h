#pragma once
// An engine service that keeps per-scene state and takes part in fixed phases of
// the frame (physics, animation, UI, audio). Each kind exists once per scene and is
// made on first use through Scene::system<T>().

namespace platform {

class Scene;

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;

    // After input is sampled, before any start hook or tick.
    virtual void input_phase() {}
    // Once per physics tick, after the physics-tick hooks.
    virtual void physics_step(double /*seconds*/) {}
    // After routines, before late frame ticks; scaled and real seconds of this frame.
    virtual void animation_phase(float /*seconds*/, float /*real_seconds*/) {}
    // After removals; real (unscaled) seconds.
    virtual void end_of_frame(float /*real_seconds*/) {}
};

}  // namespace platform
