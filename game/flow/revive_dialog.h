#pragma once
// The offer shown when the character dies owning a revive: ten seconds of real time count down on a
// label (the game is paused); spending a revive brings the character back, running out leads to the
// result dialog.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class UiText;
}

class ReviveDialog final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> txt_CountDown;

    void UseRevive();

  protected:
    void on_activated() override;
    void on_frame() override;

  private:
    static constexpr float kOfferSeconds = 10;  // real seconds

    bool StartCountdown = false;
    float Time_Countdown = kOfferSeconds;
};
