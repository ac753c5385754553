/*
 * Takes the character through hurt, death, revival, reset, falling and landing, and checks its
 * fields together with the hearts, sounds, animator, score and swipe detector that change with it.
 * A touch is made by adding an object and advancing time, while other tests call the character's
 * methods directly and read the result before any step runs. The fixture tests begin with the
 * character landed; the plain tests build their own scene because they must arrange blocks or a
 * camera before the first landing. Where a check expects a cleared or reset value, the test first
 * moves that value away from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "game/hazards/spike_handler.h"
#include "game/presentation/camera_follow.h"
#include "tests/game/character/character_fixture.h"

namespace {

using character_testing::CharacterScene;
using ::testing::ElementsAre;

class CharactorConditionTest : public ::testing::Test {
  protected:
    // Runs before each test body, so spikes, touches and block moves in the bodies meet a
    // character that has already landed.
    void SetUp() override { s.Land(); }

    // A knife that touches the character at the next physics step, as a real one would.
    void KnifeTouch() {
        s.AddTouch("Knife");
        s.Advance(0.05f);
    }

    CharacterScene s;
};

TEST_F(CharactorConditionTest, ThreeHurtsTakeTheHeartsThenDeathStopsTheSpikeAndTheGestures) {
    // Set moving by hand, so that the false read after death is a change made by the death.
    auto& spike = s.scene.create("spike").add<Spike_Handler>();
    spike.move = true;
    s.score->ScoreIncrease(1);
    // ElementsAre matches the whole list, so sounds left from the landing would fail the checks
    // below.
    s.sounds.clear();

    KnifeTouch();
    EXPECT_THAT(s.sounds, ElementsAre("Ouch!"));
    EXPECT_EQ(s.character->Heart, 2);
    EXPECT_EQ(s.FullHearts(), 2);
    EXPECT_EQ(s.score->Combo, 0) << "every hurt cancels the combo";
    EXPECT_FALSE(s.character->PlayerDeath);

    KnifeTouch();
    EXPECT_THAT(s.sounds, ElementsAre("Ouch!", "Ouch!"));
    EXPECT_EQ(s.FullHearts(), 1);

    // The hearts go 3, 2, 1, 0. The hurt that takes the last one adds the death sound in place of
    // a third "Ouch!".
    KnifeTouch();
    EXPECT_THAT(s.sounds, ElementsAre("Ouch!", "Ouch!", "Mullet die"));
    EXPECT_EQ(s.character->Heart, 0);
    EXPECT_EQ(s.FullHearts(), 0);
    EXPECT_TRUE(s.character->PlayerDeath);
    EXPECT_FALSE(spike.move);
    EXPECT_EQ(s.animator->state(), "DEATH");

    // A hurt after death finds no heart left to take, and does nothing more.
    KnifeTouch();
    EXPECT_EQ(s.character->Heart, 0);
    EXPECT_EQ(s.Count("Mullet die"), 1);
    EXPECT_EQ(s.FullHearts(), 0);
}

TEST_F(CharactorConditionTest, HurtSetsItsTriggerWithoutClearingTheOthers) {
    // No step runs between the strike and the hurt, so both triggers are read just as the two
    // calls left them.
    s.character->HitLeft();
    s.character->Charactor_Hurt();
    EXPECT_TRUE(s.animator->is_trigger_set("LEFTHIT"));
    EXPECT_TRUE(s.animator->is_trigger_set("HURT"));
}

TEST_F(CharactorConditionTest, DeathShutsGesturesUntilTheNextFrameCopiesCanAttack) {
    // With one heart left, a single hurt is the deadly one.
    s.character->Heart = 1;
    s.character->Charactor_Hurt();
    EXPECT_FALSE(s.detector->canSwipe);
    s.scene.step(platform::testing::kFrame);
    // Compared with CanAttack and not with a fixed value, because the frame copies whatever
    // CanAttack holds. The part below sets the two apart first, which shows the direction of the
    // copy.
    EXPECT_EQ(s.detector->canSwipe, s.character->CanAttack);

    s.detector->canSwipe = false;  // as the pause does
    s.character->CanAttack = true;
    s.scene.step(platform::testing::kFrame);
    EXPECT_TRUE(s.detector->canSwipe);
}

TEST_F(CharactorConditionTest, TouchingTheSpikeHurtsAndSendsItHome) {
    platform::Object& o = s.AddTouch("spike");
    auto& spike = o.add<Spike_Handler>();
    const platform::Vec3 home = o.local_position() + platform::Vec3{0, 1, 0};
    s.scene.step(platform::testing::kFrame);  // its start takes its resting point
    // Must come after the first step: the start would overwrite a value set earlier with the
    // spike's own place. Home is one unit higher, so going home is a movement that the last check
    // can see.
    spike.OriginalPosition = home;
    s.Advance(0.05f);
    EXPECT_EQ(s.character->Heart, 2);
    // The 0.05 s above are for the contact and its one heart; these 0.6 s are for the way home.
    s.Advance(0.6f);
    EXPECT_NEAR(o.local_position().y, home.y, 1e-4f);
}

TEST_F(CharactorConditionTest, ReviveBringsTheCharacterBackWhereItDied) {
    auto& spike = s.scene.create("spike").add<Spike_Handler>();
    s.scene.step(platform::testing::kFrame);
    s.character->Heart = 1;
    s.character->Charactor_Hurt();
    // Taken at the moment of death, before the 1.1 s pass, so the comparison at the end also
    // covers the time spent dead.
    const platform::Vec3 died_at = s.character->getPosition();
    s.Advance(1.1f);
    // The hurt has already cancelled the combo. Scoring again after it makes the 0 below the work
    // of the revival.
    s.score->ScoreIncrease(1);

    s.character->ReviveAnimation();
    EXPECT_FALSE(s.character->PlayerDeath);
    EXPECT_EQ(s.character->Heart, 3);
    EXPECT_EQ(s.FullHearts(), 3);
    EXPECT_EQ(s.score->Combo, 0);
    EXPECT_TRUE(s.detector->canSwipe);
    EXPECT_TRUE(spike.move) << "the spike is back and descending";
    EXPECT_TRUE(s.animator->is_trigger_set("REVIVE"));
    EXPECT_EQ(s.character->getPosition(), died_at);

    s.sounds.clear();
    // Called on a living character, so it must add no sound. The single "BeginHit" also shows that
    // strikes are open again after the revival.
    s.character->ReviveAnimation();  // only the dead revive
    s.character->HitLeft();
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit"));
}

TEST_F(CharactorConditionTest, ResetPositionPutsTheCharacterBackAtItsStartAlive) {
    // The two resets differ in their log line and in whether the REVIVE trigger is still set when
    // the call returns: it is after resetPosition and is not after resetPositionInMainMenu.
    struct Case {
        void (CharactorControl::*reset)();
        const char* line;
        bool revive_pending;
    };
    const Case cases[] = {
        {&CharactorControl::resetPosition, "RESET POSITION", true},
        {&CharactorControl::resetPositionInMainMenu, "RESET POSITION MAINMENU", false},
    };
    for (const Case& c : cases) {
        s.character->Heart = 1;
        s.character->Charactor_Hurt();
        // Moved well away from the start, so that the position (0, 1.6, 0) checked below can only
        // come from the reset.
        s.character->object().set_position({3, -4, 0});
        s.log.clear();
        std::invoke(c.reset, *s.character);
        EXPECT_EQ(s.character->getPosition(), (platform::Vec3{0, 1.6f, 0})) << c.line;
        EXPECT_FALSE(s.character->PlayerDeath) << c.line;
        EXPECT_EQ(s.animator->is_trigger_set("REVIVE"), c.revive_pending) << c.line;
        EXPECT_THAT(s.log.texts(), ElementsAre(c.line));
        // Both cases share one character. The first leaves REVIVE set and the second expects it
        // unset, so the triggers have to be cleared between them.
        s.character->resetLife();
        s.character->ResetAllTrigger();
    }
}

TEST_F(CharactorConditionTest, LeavingTheBlockStartsTheFallAndStrikesWaitForTheLanding) {
    // Slides the block out from under the character, which ends their contact without moving the
    // character itself.
    s.blocks[0]->object().set_position({15, 0.5f, 0});
    s.Advance(0.05f);
    EXPECT_FALSE(s.character->onGround);
    EXPECT_FALSE(s.character->ActiveBlock);
    EXPECT_TRUE(s.character->FallDown);
    EXPECT_EQ(s.animator->state(), "FALL");

    s.sounds.clear();
    // Nothing sounds because the character is in the air. The same call after the landing gives
    // "BeginHit", so the silence comes from the fall.
    s.character->HitLeft();
    EXPECT_TRUE(s.sounds.empty());

    s.Advance(0.6f);
    EXPECT_TRUE(s.character->onGround);
    EXPECT_FALSE(s.character->FallDown);
    EXPECT_EQ(s.character->ActiveBlock.get(), &s.blocks[1]->object());
    s.character->HitLeft();
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit"));
}

TEST_F(CharactorConditionTest, DuringABoostRunTheFallAnimationNeverStarts) {
    s.character->Boosting = true;
    s.blocks[0]->object().set_position({15, 0.5f, 0});
    // Twice the 0.05 s after which the test above already sees FALL, so a fall animation would
    // have had time to start.
    s.Advance(0.1f);
    EXPECT_FALSE(s.character->FallDown);
    EXPECT_FALSE(s.animator->is_trigger_set("FALL"));
    EXPECT_NE(s.animator->state(), "FALL");
}

// Standing across two blocks: the end of the one left behind may come after the other's begin.
TEST(CharactorContacts, TheEndOfAnotherBlocksContactKeepsTheCharacterOnItsBlock) {
    CharacterScene s;
    // The character starts at x = 0, between this block at -0.6 and the other at 0.6, and so comes
    // down on both.
    s.blocks[0]->object().set_position({-0.6f, 0.5f, 0});
    auto& other = s.AddBlock({0.6f, 0.5f, 0}, {1, 1});
    s.Land();
    ASSERT_TRUE(s.character->onGround);
    // The rest means something only if the other block is the active one: then the contact that
    // ends below belongs to a block the character no longer counts as its own.
    ASSERT_EQ(s.character->ActiveBlock.get(), &other.object());

    s.blocks[0]->object().set_position({-15, 0.5f, 0});
    s.Advance(0.1f);
    EXPECT_TRUE(s.character->onGround);
    EXPECT_FALSE(s.character->FallDown);
    EXPECT_EQ(s.character->ActiveBlock.get(), &other.object());
}

TEST_F(CharactorConditionTest, TheEndingPointCompletesTheRunWithoutADeath) {
    platform::Object& end = s.scene.create("end");
    end.set_tag("EndingPoint");
    end.set_position({0, -3.5f, 0});
    end.add<platform::BoxCollider>().size = {2, 1};
    // Clears the blocks out of the way so that the character drops to the ending point below. The
    // index is cast because the container takes an unsigned one.
    for (int i = 0; i < 3; ++i) s.blocks[static_cast<std::size_t>(i)]->object().set_position({15, 0, 0});
    s.Advance(1.0f);
    EXPECT_TRUE(s.log.contains("YOU COMPLETED THE GAME"));
    EXPECT_FALSE(s.character->PlayerDeath);
    // The fall to the end costs no heart, which tells this ending apart from a deadly fall.
    EXPECT_EQ(s.character->Heart, 3);
}

TEST(CharactorCamera, TheFirstLandingStartsTheCameraFollowingAndLaterOnesLeaveIt) {
    CharacterScene s;
    platform::Object& rig = s.scene.create("rig");
    rig.set_position({0, 3, -10});
    // Added before Land(), since the first landing is what switches the following on.
    auto& follow = rig.add<CameraFollow>();
    follow.Charactor = s.character->object().handle();
    s.Land();
    EXPECT_TRUE(follow.CanFollow);
    const platform::Vec3 offset = rig.position() - s.character->getPosition();

    s.blocks[0]->object().set_position({15, 0.5f, 0});
    s.Advance(0.7f);
    // Makes sure a second landing took place, on the next block down. Without it the offset check
    // could pass with the character still falling.
    ASSERT_EQ(s.character->ActiveBlock.get(), &s.blocks[1]->object());
    const platform::Vec3 now = rig.position() - s.character->getPosition();
    EXPECT_NEAR(now.y, offset.y, 1e-4f) << "the offset stays the one of the first landing";
}

}  // namespace
