#pragma once
// A tappable control. It clicks when a finger that pressed it is lifted still inside it; a finger
// that slides out first, or a drag that turns into a scroll, cancels the press. The hit area is the
// object's UiRect.

#include "platform/event_list.h"
#include "platform/ui/control.h"

namespace platform {

class Button final : public Control {
  public:
    EventList on_click;

    // What a completed tap does: raises on_click. False, raising nothing, unless live and interactable.
    bool click();
    bool activate() override { return click(); }
};

}  // namespace platform
