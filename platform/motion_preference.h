#pragma once
// Whether the player's system asks for less motion on screen (a browser's prefers-reduced-motion). A
// backend sets it before the scene is built; headless and desktop runs leave it off.

#include "platform/scene_system.h"

namespace platform {

class Scene;

class MotionPreference final : public SceneSystem {
  public:
    explicit MotionPreference(Scene& /*scene*/) {}

    bool reduce() const { return reduce_; }
    void set_reduce(bool reduce) { reduce_ = reduce; }

  private:
    bool reduce_ = false;
};

}  // namespace platform
