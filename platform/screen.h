#pragma once
// The size of the screen the scene is shown on. Backends set it when the window or the phone's
// surface changes; headless runs keep the portrait default.

#include "platform/math.h"
#include "platform/rect.h"
#include "platform/scene_system.h"

namespace platform {

// Pixels at each edge that the device covers or keeps for itself (a notch, rounded corners, the
// home indicator): the UI keeps its controls out of them.
struct ScreenInset {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    friend bool operator==(const ScreenInset&, const ScreenInset&) = default;
};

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

    const ScreenInset& inset() const { return inset_; }
    // Negative and non-finite edges count as 0, and the edges of an axis together keep at least one
    // pixel of the screen between them.
    void set_inset(ScreenInset inset);
    // The screen less its inset, in pixels, y up.
    Rect safe_area() const;

  private:
    int width_ = 1080;
    int height_ = 1920;
    float density_ = 1;
    ScreenInset inset_;  // as set; safe_area() fits it to the size
};

}  // namespace platform
