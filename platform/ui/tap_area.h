#pragma once
// A surface that answers a completed tap anywhere on it, under the controls it holds: a card that a tap
// hurries along. Nothing aims at it by name, so it is no button; the controls on it still take their
// own taps first.

#include "platform/event_list.h"
#include "platform/ui/control.h"

namespace platform {

class TapArea final : public Control {
  public:
    EventList on_tap;

    bool activate() override;
};

}  // namespace platform
