#pragma once
// Removes its short-lived effect object DestroyDelay scaled seconds after the effect first ticks.

#include "platform/behaviour.h"

class ParticleDestroy final : public platform::Behaviour {
  public:
    float DestroyDelay = 0;  // scaled seconds

  protected:
    void on_start() override;
};
