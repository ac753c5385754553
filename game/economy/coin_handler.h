#pragma once
// The wallet: the only place coins are credited or spent. It keeps the game manager's Coin, the stored
// "coin" and the balance label in step; the balance never leaves 0 .. the 32-bit maximum.

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class UiText;
}

class Coin_Handler final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> txt_coin;

    static inline platform::Handle<Coin_Handler> Instance;

    void UpdateCoin();
    void AddCoin(int amount);
    void UseCoin(int amount);
    bool CheckCoin(int amount) const;

  protected:
    void on_created() override;
    void on_removed() override;
    void on_start() override;

  private:
    void SaveBalance(int balance);
};
