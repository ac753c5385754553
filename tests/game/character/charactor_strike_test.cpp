/*
 * Drives the character's strikes from a swipe or a direct call, through the animator trigger and
 * the clip's impact event, to the block or knife that is hit. The call plays BeginHit and shuts
 * CanAttack; the hit itself comes later, within 0.15 s. Most tests therefore call, advance past
 * the impact, and then read sounds, struck blocks, score and shake. Several change the world
 * between call and impact, because the landing must go by what is there when it happens. The shake
 * needs a published manager, so tests that expect one publish it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/character/character_fixture.h"

namespace {

using character_testing::CharacterScene;
using character_testing::FakeBlock;
using character_testing::Strike;
using platform::TouchEvent;
using platform::TouchEventKind;
using ::testing::ElementsAre;

class CharactorStrikeTest : public ::testing::Test {
  protected:
    // Strikes are dropped while the character is in the air, so every test here starts after the
    // landing.
    void SetUp() override { s.Land(); }

    // Sends down, move and up in separate frames, so the detector sees the finger travel. Three
    // frames have passed when it returns, and a strike may already be under way, which matters
    // when adding up the times that follow.
    void Swipe(platform::Vec2 from, platform::Vec2 to) {
        s.scene.input().queue(TouchEvent{TouchEventKind::down, 0, from});
        s.scene.step(platform::testing::kFrame);
        s.scene.input().queue(TouchEvent{TouchEventKind::move, 0, to});
        s.scene.step(platform::testing::kFrame);
        s.scene.input().queue(TouchEvent{TouchEventKind::up, 0, to});
        s.scene.step(platform::testing::kFrame);
    }

    CharacterScene s;
};

TEST_F(CharactorStrikeTest, ALeftSwipeTravelsFromTheDetectorToTheBlockAndTheCharacterLandsOnTheNext) {
    s.PublishStandInManager();  // the shake goes through it
    ASSERT_TRUE(s.character->onGround);
    ASSERT_EQ(s.character->ActiveBlock.get(), &s.blocks[0]->object());
    // ElementsAre compares the whole list, so whatever was recorded during the landing has to go
    // first.
    s.sounds.clear();
    s.log.clear();

    // The finger moves 60 to the left and not at all up or down. After the three frames only
    // BeginHit has sounded, which shows that the impact is still to come.
    Swipe({500, 800}, {440, 800});
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit"));
    EXPECT_FALSE(s.character->CanAttack);

    s.Advance(0.15f);  // past the clip's impact frame
    EXPECT_THAT(s.blocks[0]->struck, ElementsAre(Strike::LeftHit));
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit", "BlockHit"));
    EXPECT_GT(s.shake->shakeDuration, 0.0f);

    // More than 0.65 s have now passed since the swipe. That is beyond the 0.35 s attack delay and
    // leaves time for the struck block to go and the character to drop onto blocks[1].
    s.Advance(0.5f);
    EXPECT_TRUE(s.character->onGround);
    EXPECT_FALSE(s.character->FallDown);
    EXPECT_EQ(s.character->ActiveBlock.get(), &s.blocks[1]->object());
    EXPECT_TRUE(s.character->CanAttack);
    EXPECT_TRUE(s.log.contains("Swipe Left"));
    EXPECT_TRUE(s.log.contains("Player is on ground"));
}

TEST_F(CharactorStrikeTest, WithoutAGameManagerAStrikeLandsButShakesNothing) {
    s.character->HitLeft();
    s.Advance(0.15f);
    EXPECT_THAT(s.blocks[0]->struck, ElementsAre(Strike::LeftHit));
    // The block is hit as usual and only the shake is missing, so the manager is optional for a
    // strike.
    EXPECT_EQ(s.shake->shakeDuration, 0.0f);
}

TEST_F(CharactorStrikeTest, TheStrikeRunsBeforeTheDetectorLogsItsSwipe) {
    s.log.clear();
    Swipe({500, 800}, {560, 800});
    // The list is compared in order: the strike logs HITRIGHT while the detector is still handling
    // the swipe, and the detector writes its own line afterwards.
    EXPECT_THAT(s.log.texts(), ElementsAre("HITRIGHT", "Swipe Right"));
}

TEST_F(CharactorStrikeTest, EachStrikeSetsItsTriggerAndLocksForTheAttackDelay) {
    struct Case {
        void (CharactorControl::*strike)();
        const char* trigger;
    };
    const Case cases[] = {
        {&CharactorControl::HitLeft, "LEFTHIT"},     {&CharactorControl::HitRight, "RIGHTHIT"},
        {&CharactorControl::Tap, "TAPHIT"},          {&CharactorControl::HitUp, "UPLEFTHIT"},
        {&CharactorControl::HitDown, "DOWNLEFTHIT"},
    };
    for (const Case& c : cases) {
        s.sounds.clear();
        std::invoke(c.strike, *s.character);
        // A second call that got through would add another BeginHit to the list checked below.
        std::invoke(c.strike, *s.character);  // within the delay: dropped
        EXPECT_TRUE(s.animator->is_trigger_set(c.trigger)) << c.trigger;
        EXPECT_THAT(s.sounds, ElementsAre("BeginHit")) << c.trigger;
        EXPECT_FALSE(s.character->CanAttack) << c.trigger;
        // With its trigger cleared the clip does not play and no impact comes. The character
        // therefore stays on the same block and all five strikes can run in one scene.
        s.character->ResetAllTrigger();  // keep the strike from landing on the block
        // The two steps enclose the 0.35 s delay: at 0.3 s the strike is still locked, at 0.4 s it
        // is open again.
        s.Advance(0.3f);
        EXPECT_FALSE(s.character->CanAttack) << c.trigger;
        s.Advance(0.1f);
        EXPECT_TRUE(s.character->CanAttack) << c.trigger;
    }
    EXPECT_TRUE(s.log.contains("HITRIGHT"));
}

// Each case builds its own run: the published instances belong to the first scene made.
TEST(CharactorStrikeGate, DropsStrikesWithoutATrace) {
    struct Case {
        const char* what;
        void (*close)(CharactorControl&);
    };
    const Case cases[] = {
        {"dead", [](CharactorControl& c) { c.PlayerDeath = true; }},
        {"in the air", [](CharactorControl& c) { c.onGround = false; }},
        {"falling", [](CharactorControl& c) { c.FallDown = true; }},
        {"locked", [](CharactorControl& c) { c.CanAttack = false; }},
        {"stunned", [](CharactorControl& c) { c.StunState = true; }},
    };
    for (const Case& c : cases) {
        CharacterScene fresh;
        fresh.Land();
        c.close(*fresh.character);
        // The locked case shuts CanAttack itself, so the value to compare with is taken after the
        // gate is closed. A dropped strike must leave it as it was, whether true or false.
        const bool could_attack = fresh.character->CanAttack;
        fresh.sounds.clear();
        for (auto strike : {&CharactorControl::HitLeft, &CharactorControl::HitRight, &CharactorControl::Tap,
                            &CharactorControl::HitUp, &CharactorControl::HitDown})
            std::invoke(strike, *fresh.character);
        EXPECT_TRUE(fresh.sounds.empty()) << c.what;
        for (const char* t : {"LEFTHIT", "RIGHTHIT", "TAPHIT", "UPLEFTHIT", "DOWNLEFTHIT"})
            EXPECT_FALSE(fresh.animator->is_trigger_set(t)) << c.what << " " << t;
        EXPECT_EQ(fresh.character->CanAttack, could_attack) << c.what;
    }
}

TEST_F(CharactorStrikeTest, AWrongStrikeStunsForOneSecondCancelsTheComboAndShakesAllTheSame) {
    s.PublishStandInManager();  // the shake goes through it
    // The block now takes only a right strike, so the left one below reaches it and is refused.
    s.blocks[0]->accepts = Strike::RightHit;
    // The combo has to be above 0 first, or finding 0 after the stun would prove nothing.
    s.score->ScoreIncrease(1);
    ASSERT_GT(s.score->Combo, 0);
    s.sounds.clear();

    s.character->HitLeft();
    s.Advance(0.15f);
    // Stun comes before BlockHit: the block answers the strike, and stuns the character, before
    // the impact sound is played.
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit", "Stun", "BlockHit"));
    EXPECT_TRUE(s.character->StunState);
    EXPECT_EQ(s.score->Combo, 0);
    EXPECT_EQ(s.vibrations, 1);
    EXPECT_GT(s.shake->shakeDuration, 0.0f);
    EXPECT_EQ(s.character->ActiveBlock.get(), &s.blocks[0]->object()) << "the block stays";

    s.Advance(0.5f);  // the attack delay is over, the stun is not
    // About 0.65 s after the strike the 0.35 s delay has run out, so only the stun can drop this
    // call. BeginHit stays at 1.
    s.character->HitRight();
    EXPECT_EQ(s.Count("BeginHit"), 1);

    // This brings the total to 1.15 s, more than the impact time of at most 0.15 s plus the one
    // second of stun.
    s.Advance(0.5f);
    EXPECT_FALSE(s.character->StunState);
    EXPECT_TRUE(s.character->CanAttack);
    s.character->HitRight();
    EXPECT_EQ(s.Count("BeginHit"), 2);
}

TEST_F(CharactorStrikeTest, AStunWhileStunnedChangesNothing) {
    s.character->Stun();
    s.Advance(0.5f);
    s.sounds.clear();
    s.character->Stun();
    EXPECT_TRUE(s.sounds.empty());
    // The total is now 1.05 s, just past the end of the first stun. Had the second call restarted
    // the second, the stun would have lasted until 1.5 s.
    s.Advance(0.55f);
    EXPECT_FALSE(s.character->StunState) << "the first stun's second still ends it";
    EXPECT_EQ(s.vibrations, 1);
}

TEST_F(CharactorStrikeTest, TheDeviceVibratesOnAStunOnlyWhenTheSwitchIsOn) {
    s.save->Save_Vibrate(false);
    s.character->Stun();
    EXPECT_EQ(s.vibrations, 0);
    // The first stun has to be over, since a stun during a stun is ignored and would not vibrate
    // whatever the switch says.
    s.Advance(1.1f);
    s.save->Save_Vibrate(true);
    s.character->Stun();
    EXPECT_EQ(s.vibrations, 1);
}

TEST_F(CharactorStrikeTest, AStrikeLandingAfterTheBlockHasGoneStrikesNothing) {
    s.PublishStandInManager();  // the shake goes through it
    s.character->HitLeft();
    s.blocks[0]->object().set_position({15, 0.5f, 0});  // flown before the impact frame
    // Long enough for the character to let go of the block, but short of the impact.
    s.Advance(0.05f);
    ASSERT_FALSE(s.character->ActiveBlock);
    s.shake->shakeDuration = 0;
    s.sounds.clear();
    // Calling the handler directly makes the impact happen at this exact point, with no block
    // under the character. Its sound still plays, but nothing is struck and nothing shakes.
    s.character->object().get<CheckHitBlock>()->HitLeft();  // the impact frame
    EXPECT_TRUE(s.blocks[0]->struck.empty());
    EXPECT_EQ(s.shake->shakeDuration, 0.0f);
    EXPECT_THAT(s.sounds, ElementsAre("BlockHit"));
}

TEST_F(CharactorStrikeTest, DuringABoostRunTheTapEventPlaysButStrikesNoBlock) {
    s.character->Tap();
    // The flag is set by hand after the strike has begun, so no starter or real run is needed. The
    // flag alone keeps the impact from the block, while its sound still plays.
    s.character->Boosting = true;
    s.Advance(0.15f);
    EXPECT_TRUE(s.blocks[0]->struck.empty());
    EXPECT_EQ(s.Count("BlockHit"), 1);
}

TEST(CharactorKnifeSearch, UpAndDownStrikesPickTheirClipByTheKnifesSide) {
    struct Case {
        void (CharactorControl::*strike)();
        bool knife;
        Knife_Handler::KnifeComeFromDirection from;
        const char* trigger;
    };
    using From = Knife_Handler::KnifeComeFromDirection;
    // A knife from the right selects the RIGHT clip; a knife from the left, or none, selects the
    // LEFT one. In rows without a knife the direction is not used.
    const Case cases[] = {
        {&CharactorControl::HitUp, true, From::right, "UPRIGHTHIT"},
        {&CharactorControl::HitUp, true, From::left, "UPLEFTHIT"},
        {&CharactorControl::HitUp, false, From::right, "UPLEFTHIT"},
        {&CharactorControl::HitDown, true, From::right, "DOWNRIGHTHIT"},
        {&CharactorControl::HitDown, false, From::right, "DOWNLEFTHIT"},
    };
    for (const Case& c : cases) {
        CharacterScene fresh;
        fresh.Land();
        // The knife's arrow is UP in every row, also for HitDown. The search finds it all the
        // same, because the arrow is not compared until the impact.
        platform::Object* knife =
            c.knife ? &fresh.AddKnife(Knife_Handler::KnifeArrow::UP, c.from).object() : nullptr;
        std::invoke(c.strike, *fresh.character);
        EXPECT_TRUE(fresh.animator->is_trigger_set(c.trigger)) << c.trigger;
        // The knife found is remembered at the call, for the impact to use. Without one the handle
        // must be empty, which equals the null pointer here.
        EXPECT_EQ(fresh.character->Detected_Knife.get(), knife) << c.trigger;
        EXPECT_TRUE(fresh.blocks[0]->struck.empty());
    }
}

TEST_F(CharactorStrikeTest, AMatchingArrowDestroysTheKnifeAndAWrongOneStunsAndLeavesItFlying) {
    s.PublishStandInManager();  // the shake goes through it
    // The arrow points down, so HitUp below is the wrong answer and HitDown the right one.
    Knife_Handler& knife =
        s.AddKnife(Knife_Handler::KnifeArrow::DOWN, Knife_Handler::KnifeComeFromDirection::left);
    s.score->ScoreIncrease(1);
    s.sounds.clear();

    s.character->HitUp();
    s.Advance(0.15f);
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit", "Stun"));
    EXPECT_TRUE(s.character->StunState);
    EXPECT_EQ(s.score->Combo, 0);
    // The strike lets go of the knife after its impact even when it was wrong. The knife itself
    // lives on, so the next strike has to search for it again.
    EXPECT_FALSE(s.character->Detected_Knife);
    EXPECT_TRUE(platform::handle_of(knife));

    // Outlasts the one-second stun, which would otherwise drop the HitDown below.
    s.Advance(1.0f);
    s.sounds.clear();
    s.shake->shakeDuration = 0;
    // A handle to the knife's parent is taken before the strike, because it turns false once the
    // object is removed. A plain reference could not be tested after that.
    const platform::Handle<platform::Object> root = knife.object().parent()->handle();
    s.character->HitDown();
    s.Advance(0.15f);
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit", "KnifeHit"));
    EXPECT_FALSE(root) << "the whole knife is removed";
    EXPECT_EQ(s.score->Score, 1 + 2) << "a struck knife scores 2 with the combo";
    EXPECT_GT(s.shake->shakeDuration, 0.0f);
    EXPECT_FALSE(s.character->Detected_Knife);
}

TEST_F(CharactorStrikeTest, AKnifeGoneBeforeTheImpactFrameMakesTheStrikeDoNothing) {
    Knife_Handler& knife =
        s.AddKnife(Knife_Handler::KnifeArrow::UP, Knife_Handler::KnifeComeFromDirection::left);
    s.character->HitUp();
    // Removing the parent takes the knife with it after HitUp has found it. The impact must treat
    // the lost knife as no target, not as a wrong arrow, so there is neither a hit sound nor a
    // stun.
    s.scene.remove(*knife.object().parent());
    s.sounds.clear();
    s.Advance(0.15f);
    EXPECT_TRUE(s.sounds.empty());
    EXPECT_FALSE(s.character->StunState);
}

// A strike whose impact never came must not leave its knife for a later empty strike to reach.
TEST_F(CharactorStrikeTest, AnEmptySearchForgetsTheKnifeOfAnEarlierStrike) {
    Knife_Handler& knife =
        s.AddKnife(Knife_Handler::KnifeArrow::UP, Knife_Handler::KnifeComeFromDirection::left);
    s.character->HitUp();
    s.character->ResetAllTrigger();  // another trigger took the animation elsewhere
    // Ten units away the knife is out of the search's reach but still exists, so only a remembered
    // handle could lead the second strike to it.
    knife.object().set_position(s.character->getPosition() + platform::Vec3{10, 0, 0});
    // Passes the 0.35 s delay. A shorter wait would drop the second HitUp before it made any
    // search.
    s.Advance(0.4f);

    s.sounds.clear();
    s.character->HitUp();
    s.Advance(0.15f);
    // A KnifeHit here would mean that the old knife was still remembered: its arrow is UP, so this
    // strike would match it.
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit"));
    EXPECT_TRUE(platform::handle_of(knife));
}

// Like a wrong strike on a block, a wrong arrow does not stun a dead character.
TEST_F(CharactorStrikeTest, AWrongArrowLandingAfterDeathDoesNotStun) {
    s.AddKnife(Knife_Handler::KnifeArrow::DOWN, Knife_Handler::KnifeComeFromDirection::left);
    s.character->HitUp();
    s.character->PlayerDeath = true;
    s.sounds.clear();
    // The impact is called directly, after the death. The same wrong arrow stuns a living
    // character; here it only clears the remembered knife.
    s.character->HitUp_Process();
    EXPECT_TRUE(s.sounds.empty());
    EXPECT_FALSE(s.character->StunState);
    EXPECT_FALSE(s.character->Detected_Knife);
}

TEST_F(CharactorStrikeTest, AStrikeIsNotStartedAgainByItsOwnClipEvent) {
    // The clip's events reach every behaviour on the animator's object, the character included.
    s.character->HitLeft();
    // Lets the clip's events fire. A strike started anew by one of them would show as a second
    // BeginHit.
    s.Advance(0.3f);
    EXPECT_EQ(s.Count("BeginHit"), 1);
    EXPECT_THAT(s.blocks[0]->struck, ElementsAre(Strike::LeftHit));
}

TEST(CharactorActions, TriggerNamesAndDelaysFollowTheActionTable) {
    platform::Scene scene;
    auto& c = scene.create("c").add<CharactorControl>();
    struct Case {
        int action;
        std::optional<std::string> state;
        float delay;
    };
    // Actions are given as plain numbers so that values outside the table can be tried too: 12 and
    // -1 have no trigger name and get the same 2323 as rows 10 and 11.
    const Case cases[] = {
        {0, "TAPHIT", 0.35f},       {1, "LEFTHIT", 0.35f},    {2, "RIGHTHIT", 0.35f},
        {3, "UPLEFTHIT", 0.35f},    {4, "UPRIGHTHIT", 0.35f}, {5, "DOWNLEFTHIT", 0.35f},
        {6, "DOWNRIGHTHIT", 0.35f}, {7, "FALL", 0.35f},       {8, "DEATH", 1.042f},
        {9, "STUN", 0.35f},         {10, "REVIVE", 2323},     {11, "HURT", 2323},
        {12, std::nullopt, 2323},   {-1, std::nullopt, 2323},
    };
    for (const Case& k : cases) {
        const auto action = static_cast<Strike>(k.action);
        EXPECT_EQ(c.getState(action), k.state) << k.action;
        EXPECT_FLOAT_EQ(c.getDelayTime(action), k.delay) << k.action;
    }
    // The delay follows the AttackDelay field at the time of the call, so a change to the field
    // shows at once.
    c.AttackDelay = 0.5f;
    EXPECT_FLOAT_EQ(c.getDelayTime(Strike::Stun), 0.5f);
}

}  // namespace
