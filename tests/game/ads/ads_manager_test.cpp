// The advert driver against the local service: adverts requested at start and replaced on request,
// the interstitial only on every fifth play and never after a reward, the rewarded advert shown only
// once it has loaded, a fresh interstitial after one closes, and a reward paid once per result dialog.

#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/persistence/save_system.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/local_ads.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/platform/scene_fixture.h"

namespace {

using platform::testing::advance;

// A scene with a save system and an advert driver on the local advert service, whose load delay
// and fill a test can choose.
struct AdsScene {
    // The delay is in seconds. With fill off, requested adverts never load.
    explicit AdsScene(float load_delay = 0.5f, bool fill = true) {
        // Set before the driver exists, because it requests its adverts when it starts and the
        // delay and fill must be in place by then.
        ads().config() = {load_delay, fill};
        // Lives to the end of the constructor, so the advert unit ids are set before the build
        // closes.
        platform::Scene::Build build(scene);
        save = &scene.create("save").add<Save_system>();
        manager = &scene.create("ads").add<AdsManager>();
        manager->rewardedAdUnitId = "rewarded";
        manager->interstitialAdUnitId = "interstitial";
    }
    // The instance is static and would otherwise carry over into the next test. This body runs
    // before the members are destroyed, so the scene is still there.
    ~AdsScene() { Save_system::instance.reset(); }

    platform::LocalAds& ads() { return *scene.system<platform::AdService>().local(); }
    // Counts lines equal to the whole text, not lines containing it.
    int logged(const std::string& line) const {
        const auto texts = log.texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), line));
    }

    // Declared before the scene, so it also catches what is logged while the scene is built and
    // torn down.
    platform::log::Capture log;
    platform::Scene scene;
    Save_system* save = nullptr;
    AdsManager* manager = nullptr;
};

TEST(AdsManager, RequestsBothAdvertsAtStartAndLogsTheirLoads) {
    AdsScene s;
    // The adverts take 0.5 s: at 0.4 s neither is ready, at 0.6 s both are.
    advance(s.scene, 0.4f);
    EXPECT_FALSE(s.manager->rewardedLoaded());
    EXPECT_FALSE(s.manager->interstitialLoaded());
    advance(s.scene, 0.2f);
    EXPECT_TRUE(s.manager->rewardedLoaded());
    EXPECT_TRUE(s.manager->interstitialLoaded());
    EXPECT_EQ(s.logged("ADS LOADED"), 1);
    EXPECT_EQ(s.logged("HandleAdLoaded event received"), 1);
}

TEST(AdsManager, AReplacedAdvertSendsNothingMore) {
    AdsScene s;
    advance(s.scene, 0.2f);
    // The first requests would load at 0.5 s and these at 0.7 s. By 1.2 s both times are past, so
    // a count of one for each advert means that the replaced one stayed silent.
    s.manager->LoadRewardAd();
    s.manager->CreateAndLoadIntertitialAds();
    advance(s.scene, 1);
    EXPECT_EQ(s.logged("ADS LOADED"), 1);
    EXPECT_EQ(s.logged("HandleAdLoaded event received"), 1);
}

TEST(AdsManager, TheInterstitialShowsOnEveryFifthPlayOnlyWhenLoadedAndNoRewardWasEarned) {
    struct Case {
        int plays;
        bool loaded;
        bool rewarded;
        bool shows;
    };
    // Plays 5 and 15 show the interstitial, 6 and 1 miss the fifth play, and 10 is refused once
    // for an advert that isn't loaded and once for an earned reward.
    const Case cases[] = {
        {5, true, false, true},  {6, true, false, false}, {10, false, false, false},
        {10, true, true, false}, {15, true, false, true}, {1, true, false, false},
    };
    for (const Case& c : cases) {
        AdsScene s(0.5f, c.loaded);
        // The driver reads its count of plays from this stored value.
        s.scene.prefs().set_int("USER_LOGIN", c.plays);
        // Well past the 0.5 s load, so only fill decides whether an advert is ready.
        advance(s.scene, 1);
        // Set by hand in place of earning a reward through the dialog.
        s.manager->getDoubleCoin = c.rewarded;
        s.manager->ShowInterAds();
        const auto& card = s.ads().card();
        EXPECT_EQ(card.has_value(), c.shows) << c.plays << " plays, loaded " << c.loaded;
        if (card) {
            EXPECT_EQ(card->kind, platform::AdKind::interstitial);
        }
    }
}

TEST(AdsManager, ClosingTheInterstitialLoadsAFreshOne) {
    AdsScene s;
    s.scene.prefs().set_int("USER_LOGIN", 5);
    advance(s.scene, 1);
    s.manager->ShowInterAds();
    ASSERT_TRUE(s.ads().card());
    // Showing the advert uses it up, even before it is closed.
    EXPECT_FALSE(s.manager->interstitialLoaded());
    advance(s.scene, 2.1f);
    ASSERT_TRUE(s.ads().close());
    // Long enough for the close to be reported but not for the 0.5 s load that follows it. The
    // later 0.6 s completes that load, and the loaded line appears a second time.
    advance(s.scene, 0.1f);
    EXPECT_EQ(s.logged("HandleAdClosed event received"), 1);
    EXPECT_FALSE(s.manager->interstitialLoaded());
    advance(s.scene, 0.6f);
    EXPECT_TRUE(s.manager->interstitialLoaded());
    EXPECT_EQ(s.logged("HandleAdLoaded event received"), 2);
}

TEST(AdsManager, TheRewardedAdvertShowsOnlyOnceLoadedAndOncePerRequest) {
    AdsScene s;
    advance(s.scene, 0.2f);
    s.manager->UserWantDoubleCoin();
    EXPECT_FALSE(s.ads().card()) << "still loading";
    // Now 0.7 s after the request, so the same call that showed nothing before must show the
    // advert.
    advance(s.scene, 0.5f);
    s.manager->UserWantDoubleCoin();
    ASSERT_TRUE(s.ads().card());
    EXPECT_EQ(s.ads().card()->kind, platform::AdKind::rewarded);
    s.ads().close();
    advance(s.scene, 0.1f);
    // Unlike the interstitial, the rewarded advert isn't requested again on closing, so this call
    // finds nothing to show.
    s.manager->UserWantDoubleCoin();
    EXPECT_FALSE(s.ads().card()) << "spent until the next request";
    EXPECT_EQ(s.logged("ADS LOADED"), 1) << "a closed rewarded advert is not reloaded";
}

TEST(AdsManager, NeverLoadedAdvertsShowNothing) {
    AdsScene s(0.5f, false);
    // A fifth play, so the count alone would allow the interstitial and only the missing advert
    // holds it back.
    s.scene.prefs().set_int("USER_LOGIN", 5);
    advance(s.scene, 30);
    s.manager->UserWantDoubleCoin();
    s.manager->ShowInterAds();
    EXPECT_FALSE(s.ads().card());
}

TEST(AdsManager, ARewardWithNoResultDialogOpenPaysNothing) {
    // No delay, so the advert is ready after the first short advance.
    AdsScene s(0);
    advance(s.scene, 0.1f);
    s.manager->UserWantDoubleCoin();
    // Long enough for the service to count the reward as earned. This scene connects no result
    // dialog, so the driver must not mark the coins as doubled.
    advance(s.scene, 5.2f);
    EXPECT_TRUE(s.ads().card()->reward_earned);
    EXPECT_FALSE(s.manager->getDoubleCoin);
}

}  // namespace

namespace {

// The real result dialog and wallet, with the driver the dialog asks for adverts.
struct RewardScene : flow_testing::FlowScene {
    // The wallet starts at 100 coins. A run is worth 10 here, so a plain payout leaves 110 and a
    // doubled one 120.
    RewardScene() : FlowScene({{"coin", 100}, {"DIFFICULTY", 1}}) {
        {
            // The inner block ends the build before the parts are connected and the first frame
            // runs.
            platform::Scene::Build build(scene);
            ads = &scene.create("ads").add<AdsManager>();
        }
        // Connects both directions: the driver can see whether the dialog is open and its reward
        // event calls DoubleMoney, while the dialog knows which driver to ask for adverts.
        ads->totalScore = result->object().handle();
        ads->on_reward_earned.add(*result, &TotalScore_Dialog::DoubleMoney);
        result->adsManager = platform::handle_of(*ads);
        frame();
        score->Score = 1000;  // 10 coins on Normal
        manager->ShowTotalScore();
        frame();
    }
    // The fallback of -1 tells a missing entry from an empty wallet.
    int coins() const { return store.get_int("coin", -1); }
    AdsManager* ads = nullptr;
};

TEST(AdsManagerReward, AnEarnedRewardDoublesTheCoinsOnceWhileTheDialogIsOpen) {
    RewardScene s;
    s.ads->HandleUserEarnedReward();
    // Paying twice would take the wallet past 120. The first reward has also closed the dialog, as
    // the last check shows.
    s.ads->HandleUserEarnedReward();  // told twice
    EXPECT_EQ(s.coins(), 120);
    EXPECT_TRUE(s.ads->getDoubleCoin);
    EXPECT_FALSE(s.shown(&s.result->object()));
}

TEST(AdsManagerReward, ARewardAfterTheDialogClosedPaysNothing) {
    RewardScene s;
    // Pays the plain 10 coins and closes the dialog, so the reward that follows comes too late to
    // count.
    s.result->MainMenuWithMoney();
    EXPECT_EQ(s.coins(), 110);
    s.ads->HandleUserEarnedReward();
    EXPECT_EQ(s.coins(), 110);
    EXPECT_FALSE(s.ads->getDoubleCoin);
}

TEST(AdsManagerReward, EachOpeningOfTheDialogMayBeDoubledOnce) {
    RewardScene s;
    s.ads->HandleUserEarnedReward();
    EXPECT_EQ(s.coins(), 120);
    s.manager->ShowTotalScore();  // the next run's result asks for a fresh rewarded advert
    s.frame();
    // Opening the dialog again clears the mark of the last reward, which is what lets the next one
    // pay. The score is still 1000, so another 20 coins make 140.
    EXPECT_FALSE(s.ads->getDoubleCoin);
    s.ads->HandleUserEarnedReward();
    EXPECT_EQ(s.coins(), 140);
}

}  // namespace
