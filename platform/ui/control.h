#pragma once
// What the canvas asks of a control a finger presses: whether it may be used, whether a finger holds
// it, and what a completed tap does. A new kind of control implements activate and nothing else.

#include "platform/component.h"

namespace platform {

class Control : public Component {
  public:
    bool interactable = true;  // false: still covers what lies below, but never activates

    // A finger is down on it and has not cancelled (for a pressed look).
    bool pressed() const { return pressed_; }
    // What a completed tap does. False, doing nothing, unless live and interactable.
    virtual bool activate() = 0;

  protected:
    Control() { add_role(detail::role_bit<Control>); }
    void on_deactivated() override { pressed_ = false; }
    bool shapes_ui_layout() const override { return true; }

  private:
    friend class Canvas;
    bool pressed_ = false;
};

}  // namespace platform
