#pragma once
// An on/off control. A tap (pressed and released inside, as a button) flips it. Handlers bound to
// on_value_changed read the new value from is_on().

#include "platform/event_list.h"
#include "platform/ui/control.h"

namespace platform {

class Switch final : public Control {
  public:
    explicit Switch(bool on = true) : on_(on) {}

    EventList on_value_changed;

    bool is_on() const { return on_; }
    // Raises on_value_changed every time, also when the value stays and when the switch is inactive:
    // code that shows a stored setting relies on its handlers running.
    void set_is_on(bool on);
    // What a completed tap does: flips the value. False, changing nothing, unless live and interactable.
    bool toggle();
    bool activate() override { return toggle(); }

  private:
    bool on_;
};

}  // namespace platform
