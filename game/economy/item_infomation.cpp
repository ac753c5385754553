#include "game/economy/item_infomation.h"

#include <string>

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/economy/coin_flight.h"
#include "game/economy/coin_handler.h"
#include "game/economy/item.h"
#include "game/flow/game_manager.h"
#include "game/persistence/save_system.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace {
constexpr float kNotEnoughShown = 1.4f;  // real seconds
}  // namespace

void Item_Infomation::on_activated() {
    if (GameManager* manager = GameManager::instance.get()) {
        manager->LoadItem();
        manager->LoadState();
    }
    SetItem();
}

void Item_Infomation::SetItem() {
    if (!item) return;
    if (platform::UiText* label = Item_name.get()) label->text = item->name;
    if (platform::UiText* label = Item_about.get()) label->text = item->about;
    if (platform::UiImage* image = Item_image.get()) image->sprite = item->icon;
    ShowAmount();
    if (platform::Button* button = btn_buy.get())
        if (auto* price = button->object().get_in_children<platform::UiText>())
            price->text = std::to_string(item->price);
    EnableBuy();
}

void Item_Infomation::BuyItem() {
    if (!item) return;
    Coin_Handler* wallet = Coin_Handler::Instance.get();
    if (item->current_amount < item->Max_amount && wallet && !wallet->CheckCoin(item->price)) {
        if (platform::Object* note = NotEnough.get()) note->set_active(true);
        not_enough_left_ = kNotEnoughShown;
    }
    if (item->current_amount < item->Max_amount && wallet && wallet->CheckCoin(item->price)) {
        // The price and the item reach the disk as one save: a crash never keeps one without the other.
        platform::PrefStore::Batch together(scene().prefs());
        wallet->UseCoin(item->price);
        ++item->current_amount;
        ShowAmount();
        if (Save_system* save = Save_system::instance.get())
            save->Save_item(item->itemname, item->current_amount);
        if (GameManager* manager = GameManager::instance.get())
            manager->setItem(item->itemname, item->current_amount);
        if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kPurchase);
        if (CoinFlight* coins = flight.get())
            if (platform::UiImage* image = Item_image.get()) coins->Send(image->object());
    }
    EnableBuy();
}

void Item_Infomation::on_frame() {
    EnableBuy();  // another row's purchase may have left this one out of reach
    if (not_enough_left_ <= 0) return;
    not_enough_left_ -= time().unscaled_delta;
    if (not_enough_left_ <= 0)
        if (platform::Object* note = NotEnough.get()) note->set_active(false);
}

// Reads item without a test, as EnableBuy does; SetItem and BuyItem check it first.
void Item_Infomation::ShowAmount() {
    if (platform::UiText* label = Item_amount.get())
        label->text = std::to_string(item->current_amount) + " / " + std::to_string(item->Max_amount);
}

void Item_Infomation::EnableBuy() {
    // Only below the limit: a count above it (an edited file) must not leave the button live.
    platform::Button* button = btn_buy.get();
    if (!button) return;
    button->interactable = item->current_amount < item->Max_amount;
    // Still pressable when the balance falls short, to say so, but greyed like a control that is not.
    const Coin_Handler* wallet = Coin_Handler::Instance.get();
    const bool payable = button->interactable && (!wallet || wallet->CheckCoin(item->price));
    if (platform::UiImage* plate = button->object().get<platform::UiImage>(); plate && buy_plate)
        plate->sprite = payable ? buy_plate : unaffordable_plate;
}
