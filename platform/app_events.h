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
    // Raised in the input phase of the frame after the app went to the background (focus lost,
    // minimised, hidden) or came back; a change and its undo within one frame raise nothing.
    EventList focus_lost;
    EventList focus_gained;

    // Safe at any time, also between frames: the list is raised inside the next frame, where the
    // game's handlers may run.
    void request_pause() { pause_pending_ = true; }
    bool pause_pending() const { return pause_pending_; }
    // Safe at any time, as request_pause.
    void set_focused(bool focused) { focused_wanted_ = focused; }
    bool focused() const { return focused_; }
    // What the next frame will make of focus.
    bool focus_wanted() const { return focused_wanted_; }

    void input_phase() override;

  private:
    bool pause_pending_ = false;
    bool focused_ = true;
    bool focused_wanted_ = true;
};

}  // namespace platform
