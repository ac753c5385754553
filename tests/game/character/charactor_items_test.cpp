// The potion and the boost starter on the character: each spends one owned item and stores the count
// (never below 0); the potion gives back a heart below full, and a boost run keeps gestures and every
// strike begun before it shut until it ends.

#include <gtest/gtest.h>

#include "tests/game/character/character_fixture.h"

namespace {

using character_testing::CharacterScene;
using character_testing::Strike;

// The character's test run with the two item buttons, standing on its block.
struct ItemsScene {
    // The manager, its two buttons, the effect template and the potion's sound are all in place
    // before Land() runs the first steps.
    ItemsScene() {
        s.PublishStandInManager();
        {
            platform::Scene::Build build(s.scene);
            potion = &s.scene.create("Potion");
            booster = &s.scene.create("Booster");
        }
        s.manager->Potion = potion->handle();
        s.manager->Booster = booster->handle();
        // The template's own position, (0.2, 0.5, -1), is what the effect's position is measured
        // from in the first potion test.
        s.character->HealthPrefab = {"HealthEffect", [](platform::Object& root) {
                                         root.set_local_position({0.2f, 0.5f, -1});
                                     }};
        for (const char* name : {"DrinkPotion"})
            SoundControl::instance->SoundStore.push_back(character_testing::SilentClip(name));
        s.Land();
    }

    // Writes each count to the manager and to the store, because the tests read both afterwards
    // and they must start out equal.
    void Own(int potions, int starters) {
        s.manager->HealthPotion = potions;
        s.manager->BoostStarter = starters;
        s.scene.prefs().set_int("Potion", potions);
        s.scene.prefs().set_int("BoostStarter", starters);
    }
    // A key that was never written reads as -99, which can't be mistaken for a stored 0.
    int Stored(const char* key) { return s.scene.prefs().get_int(key, -99); }
    // Looks through the character's direct children by name and gives the first match, or null
    // when no effect was made. Some tests rely on the null.
    platform::Object* Effect() const {
        for (std::size_t i = 0; i < s.character->object().child_count(); ++i)
            if (s.character->object().child(i)->name() == "HealthEffect")
                return s.character->object().child(i);
        return nullptr;
    }

    // Owns the scene that the two pointers below lead into, so they are valid for as long as this
    // member lives.
    CharacterScene s;
    platform::Object* potion = nullptr;
    platform::Object* booster = nullptr;
};

// Googletest builds a new object for each test, so counts and hearts never carry over. ItemsScene
// stays a plain struct so that a test can also build several of them itself.
class CharactorItemsTest : public ::testing::Test, public ItemsScene {};

TEST_F(CharactorItemsTest, APotionAtTwoHeartsGivesOneBackWithItsEffectBelowTheTemplatePosition) {
    Own(3, 0);
    s.character->Heart = 2;
    s.character->Charactor_Health();
    EXPECT_EQ(s.Count("DrinkPotion"), 1);
    EXPECT_EQ(s.character->Heart, 3);
    EXPECT_EQ(s.FullHearts(), 3);
    EXPECT_EQ(Stored("Potion"), 2);
    EXPECT_EQ(s.manager->HealthPotion, 2);
    ASSERT_NE(Effect(), nullptr);
    const platform::Vec3 at = Effect()->local_position();
    EXPECT_FLOAT_EQ(at.x, 0.2f);
    // Only the height changes: 0.5 - 1.8 = -1.3, while x and z keep the template's values.
    EXPECT_FLOAT_EQ(at.y, 0.5f - 1.8f);
    EXPECT_FLOAT_EQ(at.z, -1);
    // Two potions are still owned here, so the button hides for the full hearts and not for an
    // empty stock.
    EXPECT_FALSE(potion->active_self()) << "the hearts are full again";
}

TEST_F(CharactorItemsTest, APotionAtFullHeartsIsSpentForNothing) {
    Own(2, 0);
    // The count drops from 2 to 1 although no heart is gained, and neither the sound nor the
    // effect appears.
    s.character->Charactor_Health();
    EXPECT_EQ(Stored("Potion"), 1);
    EXPECT_EQ(s.character->Heart, 3);
    EXPECT_EQ(s.Count("DrinkPotion"), 0);
    EXPECT_EQ(Effect(), nullptr);
}

TEST_F(CharactorItemsTest, TheLastPotionHidesItsButtonAndNoneLeftGivesNothing) {
    Own(1, 0);
    s.character->Heart = 1;
    s.character->Charactor_Health();
    // The first call takes the hearts from 1 to 2 and the count from 1 to 0. The second finds none
    // owned, so the hearts stay at 2 and the count at 0 instead of going to -1.
    s.character->Charactor_Health();  // pressed twice in one frame
    EXPECT_FALSE(potion->active_self());
    EXPECT_EQ(s.character->Heart, 2);
    EXPECT_EQ(Stored("Potion"), 0);
    EXPECT_EQ(s.manager->HealthPotion, 0);
    EXPECT_EQ(s.Count("DrinkPotion"), 1);
}

TEST_F(CharactorItemsTest, APotionIsRefusedWhileDeadAndKeepsItsCount) {
    Own(2, 0);
    s.character->Heart = 1;
    s.character->Charactor_Hurt();
    // The refusal is to be caused by death, so the test stops here if the hurt did not kill.
    ASSERT_TRUE(s.character->PlayerDeath);
    s.character->Charactor_Health();
    EXPECT_EQ(Stored("Potion"), 2);
    EXPECT_EQ(s.manager->HealthPotion, 2);
    EXPECT_EQ(s.character->Heart, 0);
    EXPECT_EQ(s.Count("DrinkPotion"), 0);
}

TEST_F(CharactorItemsTest, WhilePausedABoostEndingOrCancelledLeavesTheGameStopped) {
    Own(0, 1);
    s.character->Booster();
    s.manager->PauseGame();
    // The boost flag falls at once, but the time scale stays at the pause's 0. Unpausing then
    // gives 1 and not the boost's 2, since the run is over by that time.
    s.character->CancelBoost();
    EXPECT_FLOAT_EQ(s.scene.time().time_scale, 0) << "the pause holds";
    EXPECT_FALSE(s.character->Boosting);
    s.manager->UnPauseGame();
    EXPECT_FLOAT_EQ(s.scene.time().time_scale, 1);
}

TEST_F(CharactorItemsTest, ABoostStartsOnlyFromAnOwnedStarter) {
    Own(0, 0);
    // Shown by hand, so that the hidden button below is the work of the refused call.
    booster->set_active(true);
    s.character->Booster();
    EXPECT_FALSE(s.character->Boosting);
    EXPECT_EQ(Stored("BoostStarter"), 0);
    EXPECT_FLOAT_EQ(s.scene.time().time_scale, 1);
    EXPECT_FALSE(booster->active_self());

    // With two starters the same call succeeds: one is spent, time runs at double speed and
    // strikes are shut.
    Own(0, 2);
    booster->set_active(true);
    s.character->Booster();
    EXPECT_TRUE(s.character->Boosting);
    EXPECT_FALSE(s.character->CanAttack);
    EXPECT_FLOAT_EQ(s.scene.time().time_scale, 2);
    EXPECT_EQ(Stored("BoostStarter"), 1);
    EXPECT_TRUE(booster->active_self()) << "the button stays while starters remain";
}

TEST(CharactorBoost, StrikesBegunBeforeABoostNeitherLandNorReopenTheGestures) {
    struct Case {
        const char* name;
        std::function<void(CharacterScene&)> begin;
    };
    const Case cases[] = {
        {"left strike", [](CharacterScene& c) { c.character->HitLeft(); }},
        {"right strike", [](CharacterScene& c) { c.character->HitRight(); }},
        {"stun", [](CharacterScene& c) { c.character->Stun(); }},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that a block struck or a boost left over from one cannot
        // decide the next.
        ItemsScene fresh;
        CharacterScene& run = fresh.s;
        fresh.Own(0, 1);
        // The order is the point of the test: the strike or stun is already under way when the
        // boost begins.
        c.begin(run);
        run.character->Booster();
        run.Advance(1.2f);  // past the impact, the lock-out and the stun
        EXPECT_TRUE(run.blocks[0]->struck.empty()) << c.name;
        EXPECT_FALSE(run.character->CanAttack) << c.name;
        EXPECT_FALSE(run.detector->canSwipe) << c.name;
        run.character->CancelBoost();
    }
}

TEST_F(CharactorItemsTest, CancellingEndsTheRunAtItsNextStepWithStrikesOpen) {
    Own(0, 1);
    s.character->Booster();
    s.Advance(0.1f);
    s.character->CancelBoost();
    EXPECT_FALSE(s.character->Boosting);
    EXPECT_TRUE(s.character->CanAttack);
    EXPECT_FLOAT_EQ(s.scene.time().time_scale, 1);
    // Half a second more shows that no later step of the run brings the double speed back. The
    // gestures are checked only now because canSwipe is copied from CanAttack in a frame, not in
    // the cancelling call.
    s.Advance(0.5f);
    EXPECT_FLOAT_EQ(s.scene.time().time_scale, 1);
    EXPECT_TRUE(s.detector->canSwipe);
}

}  // namespace
