#pragma once
// The combo popup: shows the chain's number and bounces on every further hit.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class Animator;
class UiText;
}  // namespace platform

class ComboPrefab_Handler final : public platform::Behaviour {
  private:
    platform::Handle<platform::Animator> ComboAnimator;

  public:
    platform::Handle<platform::UiText> txt_combo;

    void setText(int ComboCount);
    void doCombo(int ComboCount);

  protected:
    void on_start() override;

  private:
    void findAnimator();
};
