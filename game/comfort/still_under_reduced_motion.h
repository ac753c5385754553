#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class Animator;
}

// On a copy of the combo popup: under reduced motion its bounce never plays; the number still shows.
class StillUnderReducedMotion final : public platform::Behaviour {
  public:
    platform::Handle<platform::Animator> animator;

  protected:
    // At once: a popup may be made and bounced in the same frame.
    void on_created() override;
};
