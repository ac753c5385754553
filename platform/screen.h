#pragma once
// The size of the screen the scene is shown on. Backends set it when the window or the phone's
// surface changes; headless runs keep the portrait default.

#include "platform/math.h"
#include "platform/scene_system.h"

namespace platform {

class Screen final : public SceneSystem {
  public:
    explicit Screen(Scene& /*scene*/) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Physical pixels per logical pixel (2 on a typical high-density phone).
    float density() const { return density_; }

    // Sizes below one pixel and densities at or below zero are raised to the smallest valid value,
    // so that nothing divides by zero.
    void set_size(int width, int height, float density = 1);

  private:
    int width_ = 1080;
    int height_ = 1920;
    float density_ = 1;
};

}  // namespace platform
