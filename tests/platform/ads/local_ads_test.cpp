// The local advert service: loads that fill after their delay or never, cards that earn or close on
// real time, and events that reach only adverts still alive, also when a handler replaces its advert.

#include "platform/ads/local_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::AdKind;
using platform::Advert;
using platform::LocalAds;

// Records an advert's events as words, in order.
struct Recorder {
    std::vector<std::string> events;
    // The handlers keep this recorder's address, so it must not move or die while the advert can
    // still raise events.
    void watch(Advert& advert) {
        advert.loaded.add([this] { events.push_back("loaded"); });
        advert.opening.add([this] { events.push_back("opening"); });
        advert.closed.add([this] { events.push_back("closed"); });
        advert.earned_reward.add([this](const platform::AdReward&) { events.push_back("reward"); });
    }
};

// Advances the service in frame-sized steps. The small margin stops rounding in t from adding one
// step too many: 1/60 s gives exactly one step and 0.1 s gives six.
void run(LocalAds& ads, float seconds, float step = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-4f; t += step) ads.dispatch_events(step);
}

// Returns an advert whose load has already filled, by running the service slightly past its delay.
// A recorder attached afterwards misses "loaded", so the expected lists below begin with
// "opening". The time passes for the whole service, including adverts made earlier.
std::unique_ptr<Advert> loaded(LocalAds& ads, AdKind kind) {
    auto advert = kind == AdKind::rewarded ? ads.create_rewarded("r") : ads.create_interstitial("i");
    advert->load({});
    run(ads, ads.config().load_delay + 0.05f);
    return advert;
}

TEST(LocalAds, ALoadFillsOnceItsDelayHasPassedAndNeverWithFillingOff) {
    struct Case {
        float delay;
        bool fill;
        float waited;
        bool loaded;
    };
    // With a delay of 0.5 s, 0.45 s is too early and 0.55 s is enough. A zero delay still needs
    // one dispatch. With filling off, even 30 s brings neither the loaded state nor an event.
    const Case cases[] = {
        {0.5f, true, 0.45f, false}, {0.5f, true, 0.55f, true}, {0, true, 1.0f / 60, true},
        {0.5f, false, 30, false},   {0, false, 1, false},
    };
    for (const Case& c : cases) {
        LocalAds ads({c.delay, c.fill});
        auto advert = ads.create_rewarded("unit");
        Recorder recorder;
        recorder.watch(*advert);
        advert->load({});
        EXPECT_FALSE(advert->is_loaded()) << "a load never fills inside the call";
        run(ads, c.waited);
        EXPECT_EQ(advert->is_loaded(), c.loaded)
            << "delay " << c.delay << " fill " << c.fill << " after " << c.waited;
        EXPECT_EQ(recorder.events,
                  c.loaded ? std::vector<std::string>{"loaded"} : std::vector<std::string>{});
    }
}

// The first show comes before any load and the second 0.2 s into a load of 0.5 s. The run stops at
// 0.3 s, before the load could fill and record "loaded".
TEST(LocalAds, ShowingAnAdvertThatIsNotLoadedShowsNothing) {
    LocalAds ads({0.5f, true});
    auto advert = ads.create_interstitial("unit");
    Recorder recorder;
    recorder.watch(*advert);
    advert->show();
    advert->load({});
    run(ads, 0.2f);
    advert->show();
    run(ads, 0.1f);
    EXPECT_FALSE(ads.card());
    EXPECT_TRUE(recorder.events.empty());
}

TEST(LocalAds, ARewardedCardEarnsItsRewardWhenWatchedToTheEnd) {
    LocalAds ads({0, true});
    auto advert = loaded(ads, AdKind::rewarded);
    Recorder recorder;
    recorder.watch(*advert);
    advert->show();
    ASSERT_TRUE(ads.card());
    EXPECT_EQ(ads.card()->kind, AdKind::rewarded);
    EXPECT_FALSE(advert->is_loaded()) << "a shown advert is spent";
    // A rewarded card runs for five seconds, so 4.9 s leaves about 0.1 s. The tolerance of 0.02
    // covers one step of 1/60 s.
    run(ads, 4.9f);
    EXPECT_EQ(recorder.events, std::vector<std::string>{"opening"});
    EXPECT_NEAR(ads.card()->seconds_left(), 0.1f, 0.02f);
    // Passing the end earns the reward but leaves the card up until close() is called.
    run(ads, 0.2f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"opening", "reward"}));
    EXPECT_TRUE(ads.close());
    // A dispatch of zero seconds lets the close be reported without moving any clock.
    ads.dispatch_events(0);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"opening", "reward", "closed"}));
    EXPECT_FALSE(ads.card());
    advert->show();
    EXPECT_FALSE(ads.card()) << "spent until loaded again";
}

// Closing at three of the five seconds is allowed but gives up the reward. The ten seconds
// afterwards show that it does not arrive late.
TEST(LocalAds, ARewardedCardClosedEarlyEarnsNothing) {
    LocalAds ads({0, true});
    auto advert = loaded(ads, AdKind::rewarded);
    Recorder recorder;
    recorder.watch(*advert);
    advert->show();
    run(ads, 3);
    EXPECT_TRUE(ads.close());
    run(ads, 10);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"opening", "closed"}));
}

TEST(LocalAds, AnInterstitialCardClosesOnlyAfterTwoSeconds) {
    LocalAds ads({0, true});
    auto advert = loaded(ads, AdKind::interstitial);
    Recorder recorder;
    recorder.watch(*advert);
    advert->show();
    // At 1.9 s close() refuses, returns false and leaves the card up; at 2.1 s in total it
    // succeeds.
    run(ads, 1.9f);
    EXPECT_FALSE(ads.card()->closable());
    EXPECT_FALSE(ads.close());
    EXPECT_TRUE(ads.card());
    run(ads, 0.2f);
    EXPECT_TRUE(ads.close());
    ads.dispatch_events(0);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"opening", "closed"}));
}

TEST(LocalAds, OneCardAtATimeAndEachCardCountsAsTheNextDesign) {
    LocalAds ads({0, true});
    auto first = loaded(ads, AdKind::interstitial);
    auto second = loaded(ads, AdKind::rewarded);
    first->show();
    second->show();
    EXPECT_EQ(ads.card()->kind, AdKind::interstitial);
    EXPECT_TRUE(second->is_loaded()) << "a refused show spends nothing";
    run(ads, 2.1f);
    ads.close();
    second->show();
    EXPECT_EQ(ads.card()->kind, AdKind::rewarded);
    // The first card took design 0 and the refused show took none, so this one is 1.
    EXPECT_EQ(ads.card()->creative, 1);
}

TEST(LocalAds, AGoneAdvertGetsNoEventsAndTakesItsCardAlong) {
    LocalAds ads({0.5f, true});
    Recorder recorder;
    {
        auto pending = ads.create_rewarded("unit");
        recorder.watch(*pending);
        // The advert dies at the end of this block with its load still pending, and the run below
        // goes past the moment it would have filled.
        pending->load({});
    }
    run(ads, 1);
    EXPECT_TRUE(recorder.events.empty());

    auto shown = loaded(ads, AdKind::rewarded);
    shown->show();
    shown.reset();
    EXPECT_FALSE(ads.card());
    // Goes past the five seconds at which the removed card would have earned its reward.
    run(ads, 6);
}

TEST(LocalAds, AHandlerMayReplaceTheAdvertItIsToldAbout) {
    // As the game does when an interstitial closes: a fresh one is made and loaded at once.
    LocalAds ads({0, true});
    std::unique_ptr<Advert> current = loaded(ads, AdKind::interstitial);
    int made = 0;
    std::function<void()> remake;
    remake = [&] {
        // The assignment destroys the advert whose closed event led here. This function is stored
        // outside the advert, so its captures stay valid for the lines that follow.
        current = ads.create_interstitial("unit");
        current->closed.add([&] { remake(); });
        current->load({});
        ++made;
    };
    current->closed.add([&] { remake(); });
    current->show();
    run(ads, 2.1f);
    ASSERT_TRUE(ads.close());
    // Long enough to deliver the close and to fill the new load, whose delay is zero. A count of
    // one shows that the replacement was not told of the old advert's close.
    run(ads, 0.1f);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(current->is_loaded());
}

TEST(LocalAds, AdvertsMayOutliveTheirService) {
    // Declared outside the block so that the service is destroyed first.
    std::unique_ptr<Advert> advert;
    {
        LocalAds ads({0, true});
        advert = loaded(ads, AdKind::rewarded);
    }
    // Under the sanitizers a dangling reach back into the service fails here.
    advert->show();
    EXPECT_TRUE(advert->is_loaded()) << "with nothing to show it on, the advert is not spent";
}

// The callback does not run inside initialize(). The first dispatch calls it even with no time
// passing, and the second does not call it again.
TEST(LocalAds, InitialisingCompletesInTheNextDispatch) {
    LocalAds ads({0.5f, true});
    int completed = 0;
    ads.initialize([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    ads.dispatch_events(0);
    ads.dispatch_events(0);
    EXPECT_EQ(completed, 1);
}

}  // namespace
