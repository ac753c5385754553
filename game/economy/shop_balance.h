#pragma once

#include "platform/behaviour.h"
#include "platform/handle.h"

namespace platform {
class UiText;
}

// The coins there are to spend, kept up with the wallet while the shop is open.
class ShopBalance final : public platform::Behaviour {
  public:
    platform::Handle<platform::UiText> text;

  protected:
    void on_activated() override { Show(); }
    void on_frame() override { Show(); }

  private:
    void Show();
    int shown_ = -1;
};
