#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class UiText;
}

// How many revives the player still owns, read when the offer opens.
class RevivesOwned final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> text;

  protected:
    void on_activated() override;
};
