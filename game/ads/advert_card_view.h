#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/draw/sprite.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class UiImage;
class UiText;
}  // namespace platform

// Follows the service's card each frame (the game is paused behind it, so on real time).
class AdvertCardView final : public platform::Behaviour {
  public:
    platform::Handle<platform::Object> card;
    std::vector<platform::Handle<platform::Object>> designs;  // the card shows one by turns
    // The design that dares the player to the hardest level, never shown to one already on it, and the
    // shop's, never shown to one who cannot pay for anything in it (each may be past the end: none).
    std::size_t dare_design = SIZE_MAX;
    std::size_t shop_design = SIZE_MAX;
    int cheapest_price = 0;
    platform::Handle<platform::UiText> countdown;
    platform::Handle<platform::Object> close;  // Btn_AdClose
    platform::Handle<platform::UiText> close_text;
    platform::Handle<platform::UiImage> close_image;
    platform::Sprite skip_look, close_look;

    // Btn_AdClose. A rewarded card closed before its countdown ends earns nothing.
    void Close();
    bool showing() const;

  protected:
    void on_frame() override;

  private:
    void Follow();
    bool Fits(std::size_t design) const;
    // The design the card shows for the service's creative: the first from it that fits the player.
    std::size_t Chosen(int creative) const;
};
