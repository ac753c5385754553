#pragma once
// On the combo popup: each milestone the combo reaches (10, 25, 50, 99) makes the badge bigger, gives its
// caption a bigger word and plays its "Milestone" clip (a swell and a burst). Under reduced motion the
// popup's animator is off: the badge still grows and the word still changes.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class Animator;
class UiImage;
class UiText;
}  // namespace platform

class ComboMilestoneBadge final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> caption;
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::UiImage> burst;  // the clip swells and hides it; it fades here
    float GrowthPerRank = 0.09f;                // of the badge's size
    float BurstSeconds = 0.45f;                 // scaled

  protected:
    void on_activated() override;
    void on_deactivated() override;
    void on_late_frame() override;

  private:
    void Show();

    int LastCombo = 0;
    int Rank = 0;
    float BurstLeft = 0;
};
