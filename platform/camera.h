#pragma once
// An orthographic camera looking down -z at its object's position. It shows half_height world
// units above and below its centre; the width follows the screen's aspect. Pixels have their
// origin at the bottom left, y up, as touches do.

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

class Camera final : public Component {
  public:
    float half_height = 5;  // world units
    bool main = true;

    float half_width() const;
    // The world point under a pixel, on the z = 0 plane.
    Vec3 screen_to_world(Vec2 pixels) const;
    // z is ignored: the projection is orthographic.
    Vec2 world_to_screen(Vec3 world) const;

    // The first live camera marked main, in the order they were created; nullptr when none.
    static Camera* main_camera(Scene& scene);

  protected:
    void on_created() override;
    void on_removed() override;

  private:
    float units_per_pixel() const;
};

}  // namespace platform
