#pragma once
// Keeps one rewarded and one interstitial advert loaded, shows the interstitial on the way from every
// fifth result dialog back to the menu, and raises an earned reward for the result dialog's double-coin
// exit, which the scene binds. The client's events arrive on the main thread.

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/event_list.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace platform {
class Advert;
class AdsClient;
}  // namespace platform

class AdsManager final : public platform::Behaviour {
  public:
    AdsManager();
    ~AdsManager() override;

    // The result dialog's object: a reward earned while it is hidden pays nothing.
    platform::Handle<platform::Object> totalScore;
    // Raised once per rewarded advert, for a reward earned while the result dialog is open.
    platform::EventList on_reward_earned;
    bool getDoubleCoin = false;
    // The advert unit identifiers, issued by the advertising service; the scene sets them.
    std::string rewardedAdUnitId;
    std::string interstitialAdUnitId;

  private:
    std::unique_ptr<platform::Advert> rewardedAd;
    std::unique_ptr<platform::Advert> interstitial;

  public:
    void LoadRewardAd();
    void CreateAndLoadIntertitialAds();
    void ShowInterAds();
    void UserWantDoubleCoin();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleOnAdLoaded();
    void HandleOnAdOpened();
    void HandleOnAdClosed();

    // For the dump: whether each advert is loaded right now.
    bool rewardedLoaded() const;
    bool interstitialLoaded() const;

  protected:
    void on_created() override;
    void on_start() override;

  private:
    platform::AdsClient& client();
    void MakeRewardAd();
    void MakeInterstitialAd();
};
