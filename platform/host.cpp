/*
 * Remembers the screen, inset and motion settings and passes them to the attached scene's systems,
 * both when one changes and when a scene is attached, so setters work before or after attach. Each
 * frame queues its events first and steps the scene afterwards. Events that come while no scene is
 * attached are dropped, not kept.
 */
#include "platform/host.h"

#include "platform/app_events.h"
#include "platform/audio/audio_system.h"
#include "platform/motion_preference.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/vibration.h"

namespace platform {

void Host::attach(Scene& scene) {
    detach();
    scene_ = &scene;
    // Until set_screen has given a positive size, the scene's Screen keeps the size it has.
    if (width_ > 0 && height_ > 0) scene.system<Screen>().set_size(width_, height_, density_);
    scene.system<Screen>().set_inset(inset_);
    scene.system<MotionPreference>().set_reduce(reduce_motion_);
    scene.system<AudioSystem>().set_device(devices_.audio);
    scene.system<Vibration>().set_handler(devices_.vibrate);
    scene.on_draw = devices_.draw;
}

void Host::detach() {
    if (scene_ == nullptr) return;
    // Reaches into the scene, which must therefore still exist; a repeated detach returns above.
    scene_->system<AudioSystem>().set_device(nullptr);
    scene_->system<Vibration>().set_handler(nullptr);
    scene_->on_draw = nullptr;
    scene_ = nullptr;
}

void Host::set_screen(int width, int height, float density) {
    width_ = width;
    height_ = height;
    density_ = density;
    if (scene_ != nullptr) scene_->system<Screen>().set_size(width, height, density);
}

void Host::set_inset(const ScreenInset& inset) {
    inset_ = inset;
    if (scene_ != nullptr) scene_->system<Screen>().set_inset(inset);
}

void Host::set_reduce_motion(bool reduce) {
    reduce_motion_ = reduce;
    if (scene_ != nullptr) scene_->system<MotionPreference>().set_reduce(reduce);
}

void Host::deliver(const HostEvents& events) {
    if (scene_ == nullptr) return;
    for (const TouchEvent& touch : events.touches) scene_->input().queue(touch);
    for (Key key : events.keys) scene_->input().queue_key(key);
    if (events.pause) scene_->system<AppEvents>().request_pause();
    // The order matters when both are set: focus goes false, then true, and ends as focused.
    if (events.away) scene_->system<AppEvents>().set_focused(false);
    if (events.back) scene_->system<AppEvents>().set_focused(true);
}

void Host::frame(double real_seconds, const HostEvents& events) {
    deliver(events);
    if (scene_ != nullptr) scene_->step(static_cast<float>(real_seconds));
}

}  // namespace platform
