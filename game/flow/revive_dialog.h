#pragma once
// The offer shown when the character dies owning a revive: ten seconds of real time count down on a
// label and drain a dial (the game is paused); spending a revive brings the character back, declining
// or running out leads to the result dialog with the revive still owned.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class UiImage;
class UiText;
}  // namespace platform

class ReviveDialog final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> txt_CountDown;
    platform::Handle<platform::UiImage> Ring;  // may be empty; its fill is the share of time left

    void UseRevive();
    // Btn_NoThanks: straight to the result, as the end of the countdown goes.
    void Decline();

  protected:
    void on_activated() override;
    void on_frame() override;

  private:
    static constexpr float kOfferSeconds = 10;  // real seconds

    void ShowDrain();

    bool StartCountdown = false;
    float Time_Countdown = kOfferSeconds;
};
