#pragma once
// One look on the looks page: pressing it buys or wears the look. Its plate says which it would do: the
// price (greyed when out of reach), "USE" for an owned look, "WORN" for the one worn.

#include <string>

#include "platform/behaviour.h"
#include "platform/draw/sprite.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class UiImage;
class UiText;
}  // namespace platform

class LookTile final : public platform::Behaviour {
  public:
    std::string look;                           // the wardrobe's id
    platform::Handle<platform::UiImage> tile;   // the look's own plate, ringed while worn
    platform::Handle<platform::UiImage> plate;  // what a press does
    platform::Handle<platform::UiText> state;
    platform::Handle<platform::Object> coin;  // beside a price only
    platform::Sprite tile_plain, tile_worn;
    platform::Sprite buy_plate, unaffordable_plate, owned_plate, worn_plate;

    void Press();

  protected:
    void on_activated() override { Show(); }
    void on_frame() override { Show(); }  // a purchase elsewhere on the page may change this tile

  private:
    void Show();
};
