/*
 * Works out the offset on activation alone, so a parent or camera that moves afterwards leaves it
 * unchanged.
 */
#include "scene/stay_in_view.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/object.h"

namespace scene {

void StayInView::on_activated() {
    const platform::Camera* camera = platform::Camera::main_camera(scene());
    const platform::Object* parent = object().parent();
    if (!camera || !parent) return;
    const float centre = camera->object().position().y;
    const float half = camera->visible_half_height();
    const float low = centre - half + above_bottom, high = centre + half - below_top;
    const float wanted = parent->position().y;
    platform::Vec3 p = object().local_position();
    // With centre 0, half 5 and both margins 1 the band is -4 to 4, so a parent at 6 gives a local
    // y of -2. Margins that cross collapse the band onto high, since clamp needs its bounds in
    // order.
    p.y = std::clamp(wanted, std::min(low, high), high) - wanted;
    object().set_local_position(p);
}

}  // namespace scene
