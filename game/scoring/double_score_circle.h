#pragma once
// The double-score ring: fills at once, drains over the score controller's DoubleTime minutes of
// scaled time, then ends double score and removes itself.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class UiImage;
}

class DoubleScoreCircle final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiImage> Circle;  // its fill drains from 1 to 0

    // The template's value: the countdown runs only while the ring's time is above it.
    void setTempCountdown(float minutes) { Temp_Countdown = minutes; }
    // What is left to drain, 0 to 1; 0 without a Circle.
    float fill() const;

    void Reset();

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    bool isLiveRing() const;

    float CountDownTime = 0;  // minutes
    float Temp_Countdown = 0;
    bool StartCountDown = false;
};
