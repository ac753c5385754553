#include "game/economy/item_infomation.h"

#include <string>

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
    }
    EnableBuy();
}

void Item_Infomation::ShowAmount() {
    if (platform::UiText* label = Item_amount.get())
        label->text = std::to_string(item->current_amount) + " / " + std::to_string(item->Max_amount);
}

void Item_Infomation::EnableBuy() {
    // Only below the limit: a count above it (an edited file) must not leave the button live.
    if (platform::Button* button = btn_buy.get())
        button->interactable = item->current_amount < item->Max_amount;
}
