#pragma once
// An orthographic camera looking down -z at its object's position. It shows half_height world
// units above and below its centre; the width follows the screen's aspect. Pixels have their
// origin at the bottom left, y up, as touches do.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/registry.h"

namespace platform {

class Camera final : public Component {
  public:
    float half_height = 5;  // world units
    // World units always shown either side of the centre: a screen too narrow for them at half_height
    // shows more height instead of cutting the sides (a 9:16 game on a taller phone). 0: no minimum.
    float min_half_width = 0;
    bool main = true;

    float half_width() const;
    // half_height, or more on a narrow screen when min_half_width asks for it.
    float visible_half_height() const;
    // The world point under a pixel, on the z = 0 plane.
    Vec3 screen_to_world(Vec2 pixels) const;
    // z is ignored: the projection is orthographic.
    Vec2 world_to_screen(Vec3 world) const;

    // The first live camera marked main, in the order they were created; nullptr when none.
    static Camera* main_camera(Scene& scene);

  protected:
    void on_created() override;

  private:
    float units_per_pixel() const;

    Registration<Camera> registration_;
};

}  // namespace platform
