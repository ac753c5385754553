#pragma once
// Lets a zero-padded number read first: drawn over the padded label (which is dimmed), right-aligned in
// the same rectangle, it shows the label's text without its leading zeros. Digits are tabular, so each
// lands on its own place in the padded text.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class UiText;
}

class LeadingZeros final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> padded;  // the label the game writes
    platform::Handle<platform::UiText> digits;  // the bright part laid over it

  protected:
    // After the frame's count-up steps have written the label.
    void on_late_frame() override;
};
