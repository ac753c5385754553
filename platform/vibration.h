#pragma once
// The device's vibration motor. A backend sets the handler that moves it; headless there is none and
// the listeners (the trace, tests) are all that notice.

#include <functional>

#include "platform/listeners.h"
#include "platform/scene_system.h"

namespace platform {

class Scene;

class Vibration final : public SceneSystem {
  public:
    explicit Vibration(Scene& scene);

    void vibrate();

    void set_handler(std::function<void()> handler) { handler_ = std::move(handler); }
    int add_listener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
    void remove_listener(int id) { listeners_.remove(id); }

  private:
    std::function<void()> handler_;
    Listeners<> listeners_;
};

}  // namespace platform
