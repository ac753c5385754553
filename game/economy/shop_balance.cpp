/*
 * Copies the game manager's Coin to the label, rewriting the text only when the figure differs
 * from the last shown.
 */
#include "game/economy/shop_balance.h"

#include <string>

#include "game/flow/game_manager.h"
#include "platform/ui/ui_text.h"

void ShopBalance::Show() {
    const GameManager* manager = GameManager::instance.get();
    platform::UiText* label = text.get();
    if (!manager || !label || shown_ == manager->Coin) return;
    shown_ = manager->Coin;
    label->text = std::to_string(shown_);
}
