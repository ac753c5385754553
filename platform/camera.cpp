/*
 * Converts between screen pixels and world units around the camera's object, and finds a scene's
 * main camera. Both directions use one scale, units_per_pixel, which follows from the visible half
 * height and the screen's pixel height. Nothing is cached, so a resized screen or moved object
 * counts from the next call.
 */
#include "platform/camera.h"

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace platform {

namespace {

// The scene's cameras, so that the main one can be found without a behaviour search.
class CameraList final : public SceneSystem {
  public:
    explicit CameraList(Scene& /*scene*/) {}
    Registry<Camera> cameras;
};

}  // namespace

float Camera::visible_half_height() const {
    const Screen& screen = scene().system<Screen>();
    const float height_per_width = static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    // With half_height 5 and min_half_width 3, a 1000 by 2000 screen needs 3 * 2 = 6, which wins
    // over 5.
    return std::max(half_height, min_half_width * height_per_width);
}

float Camera::units_per_pixel() const {
    return 2 * visible_half_height() / static_cast<float>(scene().system<Screen>().height());
}

float Camera::half_width() const {
    const Screen& screen = scene().system<Screen>();
    return visible_half_height() * static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

Vec3 Camera::screen_to_world(Vec2 pixels) const {
    const Vec2 half = scene().system<Screen>().size() * 0.5f;
    const float k = units_per_pixel();
    const Vec3 centre = object().position();
    return {centre.x + (pixels.x - half.x) * k, centre.y + (pixels.y - half.y) * k, 0};
}

Vec2 Camera::world_to_screen(Vec3 world) const {
    const Vec2 half = scene().system<Screen>().size() * 0.5f;
    const float k = units_per_pixel();
    const Vec3 centre = object().position();
    if (k == 0) return half;  // a camera of zero height sees everything at its centre
    return {half.x + (world.x - centre.x) / k, half.y + (world.y - centre.y) / k};
}

Camera* Camera::main_camera(Scene& scene) {
    for (Camera* c : scene.system<CameraList>().cameras)
        if (c->main && c->live()) return c;
    return nullptr;
}

void Camera::on_created() {
    // Joined at creation and not on activation, so the list can hold disabled cameras, which is
    // why main_camera tests live().
    registration_.join(scene().system<CameraList>().cameras, *this);
}

}  // namespace platform
