#pragma once
// The advert driver, as the result dialog sees it: fresh adverts asked for when the dialog opens, the
// interstitial offered on the way out, and the rewarded advert that doubles the coins. Until the
// advertising client comes, every request does nothing and no reward is ever earned.

#include "platform/behaviour.h"
#include "platform/handle.h"

class AdsManager final : public platform::Behaviour {
  public:
    void LoadRewardAd() {}
    void CreateAndLoadIntertitialAds() {}
    void ShowInterAds() {}
    void UserWantDoubleCoin() {}

    static inline platform::Handle<AdsManager> instance;
};
