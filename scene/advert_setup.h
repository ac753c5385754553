#pragma once
// The local advert service's cards: full-screen, over everything, one of three designs of the game's
// own (a difficulty, the catalogue, the shop), with a countdown and the close control Btn_AdClose.

#include <vector>

#include "platform/behaviour.h"
#include "platform/draw/sprite.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "scene/art/item_art.h"
#include "scene/art/menu_art.h"

namespace platform {
class Scene;
class UiImage;
class UiText;
}  // namespace platform

namespace scene {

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

AdvertCardView& build_advert_cards(platform::Scene& scene, const MenuSprites& menu, const ItemSprites& items);

}  // namespace scene
