#pragma once
// What the application's host asks of the game: the backend reports that the player stepped away
// (Escape, the window lost focus or was minimised, the phone sent the app to the background) and the
// game decides what pausing means. Headless runs have it too, so bindings work without a backend.

#include "platform/event_list.h"
#include "platform/scene_system.h"

namespace platform {

class Scene;

class AppEvents final : public SceneSystem {
  public:
    explicit AppEvents(Scene& /*scene*/) {}

    // Raised once in the input phase of the frame after one or more requests; behaviours bind to it.
    EventList pause_requested;

    // Safe at any time, also between frames: the list is raised inside the next frame, where the
    // game's handlers may run.
    void request_pause() { pause_pending_ = true; }
    bool pause_pending() const { return pause_pending_; }

    void input_phase() override;

  private:
    bool pause_pending_ = false;
};

}  // namespace platform
