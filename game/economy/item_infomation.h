#pragma once
// One row of the item shop: the item's name, picture, owned count against its limit, and a buy button
// showing the price. It refreshes from the store whenever it is shown.

#include <memory>

#include "platform/behaviour.h"
#include "platform/draw/sprite.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class Button;
class UiImage;
class UiText;
}  // namespace platform
struct Item;
class CoinFlight;

class Item_Infomation final : public platform::Behaviour {
  public:
    std::shared_ptr<Item> item;  // one of the game manager's assets, so that LoadItem refreshes it
    platform::Handle<platform::UiText> Item_name;
    platform::Handle<platform::UiImage> Item_image;
    platform::Handle<platform::UiText> Item_amount;
    platform::Handle<platform::Button> btn_buy;  // a text label on it or below it shows the price
    // Each may be empty.
    platform::Handle<platform::UiText> Item_about;
    platform::Handle<platform::Object> NotEnough;  // shown briefly when a press cannot be paid for
    platform::Handle<CoinFlight> flight;
    platform::Sprite buy_plate, unaffordable_plate;  // the buy control's look, payable or not

    void SetItem();
    void BuyItem();

  protected:
    void on_activated() override;
    void on_frame() override;

  private:
    void ShowAmount();
    void EnableBuy();

    float not_enough_left_ = 0;  // real seconds
};
