#include "game/ads/ads_manager.h"

#include "game/persistence/save_system.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/ads_client.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace {
constexpr int kInterstitialEvery = 5;  // plays
}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

platform::AdsClient& AdsManager::client() {
    return scene().system<platform::AdService>().client();
}

// The first adverts and their listeners are made with the scene, so that the first frame allocates
// nothing for them; they start loading when the manager starts.
void AdsManager::on_created() {
    client().initialize([] {});
    MakeRewardAd();
    MakeInterstitialAd();
}

void AdsManager::on_start() {
    getDoubleCoin = false;
    rewardedAd->load(platform::AdRequest{});
    interstitial->load(platform::AdRequest{});
}

void AdsManager::MakeRewardAd() {
    // The advert replaced here goes at once, and with it any event it still had to send.
    rewardedAd = client().create_rewarded(rewardedAdUnitId);
    rewardedAd->loaded.add([this] { HandleRewardedAdLoaded(); });
    rewardedAd->opening.add([this] { HandleRewardedAdOpening(); });
    rewardedAd->earned_reward.add([this](const platform::AdReward&) { HandleUserEarnedReward(); });
    rewardedAd->closed.add([this] { HandleRewardedAdClosed(); });
}

void AdsManager::MakeInterstitialAd() {
    interstitial = client().create_interstitial(interstitialAdUnitId);
    interstitial->loaded.add([this] { HandleOnAdLoaded(); });
    interstitial->opening.add([this] { HandleOnAdOpened(); });
    interstitial->closed.add([this] { HandleOnAdClosed(); });
}

void AdsManager::LoadRewardAd() {
    getDoubleCoin = false;
    MakeRewardAd();
    rewardedAd->load(platform::AdRequest{});
}

void AdsManager::CreateAndLoadIntertitialAds() {
    MakeInterstitialAd();
    interstitial->load(platform::AdRequest{});
}

void AdsManager::ShowInterAds() {
    Save_system* save = Save_system::instance.get();
    // Counts 5 and 10 leave remainder 0 and go on, 7 leaves 2 and stops; a count of 0 also passes.
    // Without a save system nothing is shown.
    if (!save || save->Load_UserCount() % kInterstitialEvery != 0) return;
    if (getDoubleCoin) return;
    if (interstitialLoaded()) interstitial->show();
}

void AdsManager::UserWantDoubleCoin() {
    if (rewardedLoaded()) rewardedAd->show();
}

void AdsManager::HandleRewardedAdLoaded() {
    platform::log::info("ADS LOADED");
}

void AdsManager::HandleRewardedAdOpening() {
}

void AdsManager::HandleUserEarnedReward() {
    // Coins are doubled once per result dialog, and only while it is open: a reward told twice, or late,
    // must not pay again.
    if (getDoubleCoin) return;
    const platform::Object* dialog = totalScore.get();
    if (!dialog || !dialog->active_in_scene()) return;
    getDoubleCoin = true;
    on_reward_earned.raise();
}

void AdsManager::HandleRewardedAdClosed() {
}

void AdsManager::HandleOnAdLoaded() {
    platform::log::info("HandleAdLoaded event received");
}

void AdsManager::HandleOnAdOpened() {
}

void AdsManager::HandleOnAdClosed() {
    platform::log::info("HandleAdClosed event received");
    CreateAndLoadIntertitialAds();
}

bool AdsManager::rewardedLoaded() const {
    return rewardedAd && rewardedAd->is_loaded();
}

bool AdsManager::interstitialLoaded() const {
    return interstitial && interstitial->is_loaded();
}
