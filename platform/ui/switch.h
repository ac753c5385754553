#pragma once
// An on/off control. A tap (pressed and released inside, as a button) flips it. Handlers bound to
// on_value_changed read the new value from is_on().

#include "platform/component.h"
#include "platform/event_list.h"

namespace platform {

class Switch final : public Component {
  public:
    explicit Switch(bool on = true) : on_(on) {}

    bool interactable = true;
    EventList on_value_changed;

    bool is_on() const { return on_; }
    // Raises on_value_changed every time, also when the value stays and when the switch is inactive:
    // code that shows a stored setting relies on its handlers running.
    void set_is_on(bool on);
    // What a completed tap does: flips the value. False, changing nothing, unless live and interactable.
    bool toggle();
    bool pressed() const { return pressed_; }

  protected:
    void on_deactivated() override { pressed_ = false; }

  private:
    friend class Canvas;
    bool on_;
    bool pressed_ = false;
};

}  // namespace platform
