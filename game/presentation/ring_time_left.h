#pragma once
// The double score's time left, in minutes and seconds, on its ring: the drain alone is hard to read
// from across a phone.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class UiText;
}
class DoubleScoreCircle;

class RingTimeLeft final : public platform::Behaviour {
  public:
    platform::Handle<DoubleScoreCircle> ring;
    platform::Handle<platform::UiText> label;

  protected:
    // After the frame's drain.
    void on_late_frame() override;

  private:
    int Shown = -1;  // whole seconds on the label
};
