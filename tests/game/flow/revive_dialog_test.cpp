/*
 * Opens the revive offer for a dead character and follows it to one of its ends: a revive is
 * spent, the player declines, or ten seconds run out and the result takes its place. The game
 * stands at time scale 0 throughout, so the countdown has to run on real frame time. The label
 * shows the seconds left rounded up, and the change to the result comes one frame after it reaches
 * 0. Counts are checked both in the manager and in the store, which must agree.
 */
#include "game/flow/revive_dialog.h"

#include <gtest/gtest.h>

#include "platform/app_events.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using flow_testing::FlowScene;

// Opens the offer the way the game manager does. The frame comes first so that the manager has
// loaded the stored revives, and the character is marked dead because UseRevive does nothing for a
// living one.
struct Offer : FlowScene {
    explicit Offer(int revives) : FlowScene({{"Revive", revives}}) {
        frame();
        character->PlayerDeath = true;
        manager->ShowRevive();
    }
    const std::string& label() const { return revive->txt_CountDown->text; }
};

TEST(ReviveDialog, CountsTenRealSecondsDownWhilePausedThenGivesWayToTheResult) {
    Offer o(1);
    ASSERT_EQ(o.scene.time().time_scale, 0);
    // Quarter seconds add up exactly.
    o.frame(0.25f);
    EXPECT_EQ(o.label(), "10") << "9.75 left";
    // With the frame above this makes 36 quarters, or 9 seconds; the four after it reach exactly
    // 10, and the dialog still stands for that frame.
    for (int i = 0; i < 35; ++i) o.frame(0.25f);
    EXPECT_EQ(o.label(), "1") << "one second left";
    for (int i = 0; i < 4; ++i) o.frame(0.25f);
    EXPECT_EQ(o.label(), "0") << "the frame the time runs out";
    EXPECT_TRUE(o.shown(&o.revive->object()));
    o.frame(0.25f);
    EXPECT_FALSE(o.shown(&o.revive->object()));
    EXPECT_TRUE(o.shown(&o.result->object()));
    EXPECT_EQ(o.scene.time().time_scale, 0);
}

TEST(ReviveDialog, TheCountdownHoldsWhileTheAppIsAway) {
    Offer o(1);
    o.frame(0.25f);
    o.scene.system<platform::AppEvents>().set_focused(false);
    for (int i = 0; i < 60 * 4; ++i) o.frame(0.25f);  // a minute away
    EXPECT_TRUE(o.shown(&o.revive->object()));
    o.scene.system<platform::AppEvents>().set_focused(true);
    o.frame(0.25f);
    EXPECT_EQ(o.label(), "10") << "9.5 left: the time away did not count";
    // Two counted frames and these 38 make the full ten seconds, so the dialog is on its last
    // frame here. Had the minute away counted, it would have closed long before.
    for (int i = 0; i < 38; ++i) o.frame(0.25f);
    EXPECT_TRUE(o.shown(&o.revive->object()));
    o.frame(0.25f);
    EXPECT_TRUE(o.shown(&o.result->object())) << "the rest of the ten seconds, then the result";
}

TEST(ReviveDialog, ALongLastFrameShowsZeroAndTheNextOpensTheResult) {
    Offer o(1);
    for (int i = 0; i < 97; ++i) o.frame(0.1f);  // 0.3 s left
    EXPECT_EQ(o.label(), "1");
    // A third of a second is more than the 0.3 left, so the time falls below zero and the label
    // must stop at 0 instead of showing a negative number.
    o.scene.step(0.5f);  // capped at a third of a second, still past the end
    EXPECT_EQ(o.label(), "0");
    o.frame();
    EXPECT_TRUE(o.shown(&o.result->object()));
}

TEST(ReviveDialog, SpendsOneRevivePerDeathAndNeverStoresLessThanNone) {
    const struct {
        const char* what;
        int owned;
        int presses;
        bool dead;
        int left;
        bool revived;
    } cases[] = {
        {"one revive", 1, 1, true, 0, true},
        {"pressed twice in one frame", 2, 2, true, 1, true},
        {"a stored count edited to 0", 0, 1, true, 0, false},
        {"a character that is not dead", 1, 1, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Offer o(c.owned);
        o.character->PlayerDeath = c.dead;
        // The first press clears PlayerDeath, and that is what stops the second: with 2 owned, two
        // presses leave 1, not 0.
        for (int i = 0; i < c.presses; ++i) o.revive->UseRevive();
        EXPECT_EQ(o.manager->Revive, c.left);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(o.store.get_int("Revive", -1), c.left);
        EXPECT_EQ(o.character->PlayerDeath, c.dead && !c.revived);
        EXPECT_EQ(o.shown(&o.revive->object()), !c.revived);
        EXPECT_EQ(o.scene.time().time_scale, c.revived ? 1 : 0);
    }
}

TEST(ReviveDialog, TheDialDrainsWithTheCountdown) {
    Offer o(1);
    EXPECT_FLOAT_EQ(o.revive->Ring->fill_amount, 1);
    // Ten quarters are 2.5 seconds, leaving 7.5 of 10, hence 0.75; thirty more empty the dial on
    // the last frame before the result.
    for (int i = 0; i < 10; ++i) o.frame(0.25f);
    EXPECT_FLOAT_EQ(o.revive->Ring->fill_amount, 0.75f);
    for (int i = 0; i < 30; ++i) o.frame(0.25f);
    EXPECT_FLOAT_EQ(o.revive->Ring->fill_amount, 0);
}

TEST(ReviveDialog, NoThanksOpensTheResultAtOnceAndKeepsTheRevive) {
    Offer o(2);
    o.frame(0.25f);
    o.revive->Decline();
    EXPECT_FALSE(o.shown(&o.revive->object()));
    EXPECT_TRUE(o.shown(&o.result->object()));
    EXPECT_EQ(o.scene.time().time_scale, 0) << "the result runs paused";
    EXPECT_EQ(o.manager->Revive, 2);
    EXPECT_EQ(o.store.get_int("Revive", -1), 2);
    EXPECT_TRUE(o.character->PlayerDeath);
    o.revive->Decline();  // a second tap finds the offer gone
    EXPECT_TRUE(o.shown(&o.result->object()));
    // The first opening of the result stores 2 here and each further one adds 1, so a second tap
    // that opened it again would leave 3.
    EXPECT_EQ(o.store.get_int("USER_LOGIN", -1), 2) << "the result opened once";
}

TEST(ReviveDialog, UsingARevivePutsWhatItStoresOnDiskInOneSave) {
    Offer o(2);
    // Taken after the offer is open, so that saves made while setting up are not counted against
    // UseRevive.
    const std::size_t before = o.store.saves.size();
    o.revive->UseRevive();
    ASSERT_EQ(o.store.saves.size(), before + 1);
    EXPECT_EQ(std::get<std::int32_t>(o.store.saves.back().at("Revive")), 1);
}

TEST(ReviveDialog, AReopenedOfferStartsAgainAtTen) {
    Offer o(2);
    // Four seconds pass, leaving 6. A countdown carried over to the second offer would read 6
    // after its first frame, not 10.
    for (int i = 0; i < 200; ++i) o.frame(0.02f);
    o.revive->UseRevive();
    o.character->PlayerDeath = true;
    o.manager->ShowRevive();
    o.frame(0.02f);
    EXPECT_EQ(o.label(), "10");
}

}  // namespace
