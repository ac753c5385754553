#pragma once
// The result dialog as the advert driver sees it; the dialog itself comes with the game flow.

#include "platform/behaviour.h"

class TotalScore_Dialog final : public platform::Behaviour {
  public:
    void DoubleMoney() {}
};
