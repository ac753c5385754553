#pragma once
// A tappable control. It clicks when a finger that pressed it is lifted still inside it; a finger
// that slides out first, or a drag that turns into a scroll, cancels the press. The hit area is the
// object's UiRect.

#include "platform/component.h"
#include "platform/event_list.h"

namespace platform {

class Button final : public Component {
  public:
    bool interactable = true;  // false: still covers what lies below, but never clicks
    EventList on_click;

    // What a completed tap does: raises on_click. False, raising nothing, unless live and interactable.
    bool click();
    // A finger is down on it and has not cancelled (for a pressed look).
    bool pressed() const { return pressed_; }

  protected:
    void on_deactivated() override { pressed_ = false; }

  private:
    friend class Canvas;
    bool pressed_ = false;
};

}  // namespace platform
