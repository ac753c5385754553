#pragma once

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
};
