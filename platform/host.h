#pragma once
// What every backend does around a scene, whatever drives its loop: the screen's size and density,
// the sound device, vibration and drawing handed to the scene, the backend's touches and keys queued
// as input, pause requests raised. One frame() per displayed frame, which never blocks: the desktop
// calls it from its own loop, the browser from its animation-frame callback.
//
//     Host host({&audio, [&] { buzz(); }, [&](Scene& s) { renderer.draw(s); }});
//     host.set_screen(1080, 2340, 3);
//     host.attach(scene);
//     ... each frame: host.frame(real_seconds, events);

#include <functional>
#include <vector>

#include "platform/screen.h"
#include "platform/touch.h"

namespace platform {

class AudioDevice;
class Scene;

// What a backend gathered since the last frame.
struct HostEvents {
    std::vector<TouchEvent> touches;  // in arrival order
    std::vector<Key> keys;            // presses; a held key's repeats are left out
    bool pause = false;               // Escape, focus lost, minimised, page hidden
    bool away = false;                // the app went to the background: focus lost, minimised, hidden
    bool back = false;                // and came back; when both, back came last

    void clear() {
        touches.clear();
        keys.clear();
        pause = away = back = false;
    }
};

struct HostDevices {
    AudioDevice* audio = nullptr;      // none: the scene's silent default
    std::function<void()> vibrate;     // none: vibration is only traced
    std::function<void(Scene&)> draw;  // none: nothing is drawn
};

class Host final {
  public:
    explicit Host(HostDevices devices) : devices_(std::move(devices)) {}
    ~Host() { detach(); }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // One scene at a time; attaching another detaches the first. Detach before the scene goes.
    void attach(Scene& scene);
    void detach();
    Scene* scene() const { return scene_; }

    // Pixels and physical pixels per logical one; kept for a scene attached later.
    void set_screen(int width, int height, float density);
    // The pixels at the screen's edges that controls keep out of; kept too.
    void set_inset(const ScreenInset& inset);
    // Whether the player's system asks for less motion (a browser's prefers-reduced-motion); kept too.
    void set_reduce_motion(bool reduce);

    // Queues the touches and keys and raises a pause request and the focus changes, without stepping
    // the scene.
    void deliver(const HostEvents& events);
    // deliver(), then one step of the scene by the real time since the last frame.
    void frame(double real_seconds, const HostEvents& events);

  private:
    HostDevices devices_;
    Scene* scene_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    float density_ = 1;
    ScreenInset inset_;
    bool reduce_motion_ = false;
};

}  // namespace platform
