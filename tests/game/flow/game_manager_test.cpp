/*
 * Drives the game manager in a fresh scene per test and reads the outcome from the item counts,
 * the swipe detector and which objects are shown. A frame is run before the manager is called,
 * because that frame takes the counts from the store. Pausing, the dialogs, the restart and the
 * menu all meet in one shared value, the scene's time scale: 0 while something holds the game, 1
 * in ordinary play, 2 in a boost run. Each method therefore has to leave that value right for
 * whichever is called next.
 */
#include "game/flow/game_manager.h"

#include <gtest/gtest.h>

#include "game/economy/item.h"
#include "game/presentation/booster_show_time.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using flow_testing::FlowScene;
using Kind = Save_system::ItemName;

TEST(GameManager, LoadsTheCountsAndTheItemAssetsFromTheStoreBeforeTheFirstFrame) {
    FlowScene s({{"coin", 120}, {"Potion", 2}, {"ScoreBooster", 3}, {"BoostStarter", 4}, {"Revive", 5}});
    // The items go in before the first frame, since that frame copies the stored counts into them.
    // Coins have no entry here, so index 0 takes the 2 potions and index 3 the 5 revives.
    for (int i = 0; i < 4; ++i) s.manager->Item.push_back(std::make_shared<Item>());
    s.frame();
    const GameManager& m = *s.manager;
    EXPECT_EQ((std::array{m.Coin, m.HealthPotion, m.ScoreBooster, m.BoostStarter, m.Revive}),
              (std::array{120, 2, 3, 4, 5}));
    EXPECT_EQ((std::array{m.Item[0]->current_amount, m.Item[1]->current_amount, m.Item[2]->current_amount,
                          m.Item[3]->current_amount}),
              (std::array{2, 3, 4, 5}))
        << "in ItemName order";
}

// The potion control needs a stored potion and a lost heart: with one potion, 3 hearts hide it and
// 2 show it, while 1 heart with no potion shows nothing.
TEST(GameManager, ShowsEachItemControlOnlyWhenTheStoreHoldsOne) {
    const struct {
        int potions, boosters, starters, hearts;
        bool potion, cookies, booster;
    } cases[] = {
        {0, 0, 0, 1, false, false, false},
        {1, 1, 1, 3, false, true, true},  // a potion only helps a hurt character
        {1, 0, 0, 2, true, false, false},
        {0, 2, 0, 2, false, true, false},
    };
    for (const auto& c : cases) {
        FlowScene s({{"Potion", c.potions}, {"ScoreBooster", c.boosters}, {"BoostStarter", c.starters}});
        s.frame();
        s.character->Heart = c.hearts;
        // The counts in memory disagree: the controls follow the store.
        s.manager->HealthPotion = s.manager->ScoreBooster = s.manager->BoostStarter = 9;
        // If this read the counts of 9 in memory, the first row would show all three controls
        // although its store holds none.
        s.manager->CheckItem();
        EXPECT_EQ(s.manager->Potion->active_self(), c.potion);
        EXPECT_EQ(s.manager->Cookies->active_self(), c.cookies);
        EXPECT_EQ(s.manager->Booster->active_self(), c.booster);
    }
}

TEST(GameManager, PausesAndResumesThroughTheTimeScaleKeepingABoostRunAtDoubleSpeed) {
    FlowScene s;
    s.frame();
    s.manager->PauseGame();
    EXPECT_EQ(s.scene.time().time_scale, 0);
    EXPECT_FALSE(s.detector->canSwipe);
    s.manager->UnPauseGame();
    EXPECT_EQ(s.scene.time().time_scale, 1);
    EXPECT_TRUE(s.detector->canSwipe);

    // The flag is set by hand while the scale is 1, so the 2 after the resume has to come from
    // UnPauseGame looking at Boosting; putting back the scale from before the pause would give 1.
    s.character->Boosting = true;
    s.manager->PauseGame();
    s.manager->UnPauseGame();
    EXPECT_EQ(s.scene.time().time_scale, 2);
    // Boosting is still set at this point. A restart that reset only the scale would let the next
    // resume bring double speed back.
    s.manager->RestartGame();
    EXPECT_EQ(s.scene.time().time_scale, 1) << "a restart ends the boost run";
    EXPECT_FALSE(s.character->Boosting);
    EXPECT_TRUE(s.character->CanAttack);
}

TEST(GameManager, ADeathsOfferDueWhileThePauseDialogOpensWaitsForTheResume) {
    FlowScene s;
    s.frame();
    s.character->PlayerDeath = true;
    s.manager->PauseGame();  // the pause came in the frame the death's second ran out
    s.character->OnDeath();
    // Thirty paused frames show that the offer is held, not merely late; after the resume it gets
    // three frames to appear.
    for (int i = 0; i < 30; ++i) s.frame();
    EXPECT_FALSE(s.shown(&s.result->object())) << "one dialog at a time";
    s.manager->UnPauseGame();
    for (int i = 0; i < 3; ++i) s.frame();
    EXPECT_TRUE(s.shown(&s.result->object()));
}

TEST(GameManager, ShowsAndHidesEachDialogWithTheDimmingLayerPausingWhileOpen) {
    FlowScene s;
    s.frame();
    const struct {
        void (GameManager::*show)();
        void (GameManager::*hide)();
        platform::Object* dialog;
    } dialogs[] = {{&GameManager::ShowRevive, &GameManager::HideRivive, &s.revive->object()},
                   {&GameManager::ShowTotalScore, &GameManager::HideTotalScore, &s.result->object()}};
    // Both dialogs go through one scene, so the second also relies on the first having cleared the
    // layer and restored the scale.
    for (const auto& d : dialogs) {
        (s.manager->*d.show)();
        EXPECT_TRUE(s.shown(d.dialog));
        EXPECT_TRUE(s.shown(s.black));
        EXPECT_EQ(s.scene.time().time_scale, 0);
        (s.manager->*d.hide)();
        EXPECT_FALSE(s.shown(d.dialog));
        EXPECT_FALSE(s.shown(s.black));
        EXPECT_EQ(s.scene.time().time_scale, 1);
    }
}

TEST(GameManager, SwitchesBetweenTheMenuAndTheRunShowingDifficultyEntryZeroOnReturn) {
    FlowScene s;
    s.frame();
    s.manager->PlayGame();
    EXPECT_FALSE(s.shown(s.menu));
    EXPECT_TRUE(s.shown(s.run));
    EXPECT_TRUE(s.detector->canSwipe);
    s.entry0->set_active(false);  // the level list was left open
    s.manager->MainMenuGame();
    EXPECT_TRUE(s.shown(s.menu));
    EXPECT_FALSE(s.shown(s.run));
    EXPECT_TRUE(s.shown(s.entry0));
    EXPECT_FALSE(s.shown(s.entry1));
    EXPECT_FALSE(s.detector->canSwipe);
    EXPECT_EQ(s.scene.time().time_scale, 1);
}

TEST(GameManager, ReturningToTheMenuTakesTheBoostBannerWithTheRun) {
    FlowScene s;
    platform::Object& banner = s.scene.create("banner");
    s.manager->BoostBanner = platform::handle_of(banner.add<BoosterShowTime>());
    banner.set_active(false);
    s.frame();
    s.manager->PlayGame();
    // Shown only after PlayGame, so that hiding it is left to MainMenuGame and not to the start of
    // the run.
    banner.set_active(true);  // a boost run began
    s.frame();
    s.manager->MainMenuGame();
    EXPECT_FALSE(s.shown(&banner));  // not left over the menu for the rest of its time
}

TEST(GameManager, SetsTheOneCountItsItemNames) {
    FlowScene s;
    s.frame();
    s.manager->setItem(Kind::Revive, 4);
    // A kind of 7 matches none of the four counts, and its 9 must not land in any of them.
    s.manager->setItem(static_cast<Kind>(7), 9);
    const GameManager& m = *s.manager;
    EXPECT_EQ((std::array{m.HealthPotion, m.ScoreBooster, m.BoostStarter, m.Revive}),
              (std::array{0, 0, 0, 4}));
}

}  // namespace
