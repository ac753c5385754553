#pragma once
// A banner that hides itself showTime scaled seconds after each time it is shown.

#include "platform/behaviour.h"

class BoosterShowTime final : public platform::Behaviour {
  public:
    BoosterShowTime();

    float showTime = 3;  // scaled seconds

    void Hide();

  protected:
    void on_activated() override;
};
