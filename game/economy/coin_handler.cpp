/*
 * Credits and spends coins, with each accepted change ending in SaveBalance. The balance is read
 * from the game manager, or from the save when there is no manager.
 */
#include "game/economy/coin_handler.h"

#include <cstdint>
#include <limits>
#include <string>

#include "game/flow/game_manager.h"
#include "game/instance.h"
#include "game/persistence/save_system.h"
#include "platform/log.h"
#include "platform/ui/ui_text.h"

namespace {

constexpr std::int64_t kMaxCoins = std::numeric_limits<std::int32_t>::max();

int Balance() {
    if (const GameManager* manager = GameManager::instance.get()) return manager->Coin;
    Save_system* save = Save_system::instance.get();
    return save ? save->Load_coin() : 0;
}

}  // namespace

void Coin_Handler::on_created() {
    publishInstance(Instance, *this);
}

void Coin_Handler::on_removed() {
    withdrawInstance(Instance, *this);
}

void Coin_Handler::on_start() {
    UpdateCoin();
}

// Copies the stored balance into the label and the manager, so the save wins over a differing
// Coin. Without a save both stay untouched.
void Coin_Handler::UpdateCoin() {
    Save_system* save = Save_system::instance.get();
    if (!save) return;
    if (platform::UiText* label = txt_coin.get()) label->text = std::to_string(save->Load_coin());
    if (GameManager* manager = GameManager::instance.get()) manager->Coin = save->Load_coin();
}

void Coin_Handler::AddCoin(int amount) {
    // A credit is never negative and the balance stops at the 32-bit maximum; the sum is taken in 64
    // bits so it cannot overflow on the way.
    if (amount < 0) {
        platform::log::warning("AddCoin: refused a negative amount " + std::to_string(amount));
        return;
    }
    // A balance of 2147483600 plus 100 gives 2147483700, which is above the limit, so 2147483647
    // is saved.
    const std::int64_t sum = std::int64_t{Balance()} + amount;
    if (sum > kMaxCoins) platform::log::warning("AddCoin: the balance is full; coins above it are not kept");
    SaveBalance(static_cast<int>(sum > kMaxCoins ? kMaxCoins : sum));
}

// Returns nothing about a refusal, so a caller that must know whether the coins can be taken asks
// CheckCoin first, as BuyItem does.
void Coin_Handler::UseCoin(int amount) {
    // A negative price would be a credit in disguise.
    if (amount < 0 || Balance() < amount) {
        platform::log::info("You don't have enogh coin");
        return;
    }
    platform::log::info("You have coin to use");
    SaveBalance(Balance() - amount);
}

bool Coin_Handler::CheckCoin(int amount) const {
    return Balance() >= amount;
}

void Coin_Handler::SaveBalance(int balance) {
    if (GameManager* manager = GameManager::instance.get()) manager->Coin = balance;
    if (Save_system* save = Save_system::instance.get()) save->Save_coin(balance);
    // Has to follow Save_coin: UpdateCoin reads the save back into the manager, and before the
    // store it would bring the old balance back.
    UpdateCoin();
}
