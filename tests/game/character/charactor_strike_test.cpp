#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/hazards/knife_handler.h"
#include "tests/game/character/character_fixture.h"

namespace {

using character_testing::CharacterScene;
using character_testing::FakeBlock;
using character_testing::Strike;
using ::testing::ElementsAre;
using platform::TouchEvent;
using platform::TouchEventKind;

class CharactorStrikeTest : public ::testing::Test {
protected:
    void SetUp() override { s.Land(); }

    void Swipe(platform::Vec2 from, platform::Vec2 to) {
        s.scene.input().queue(TouchEvent{TouchEventKind::down, 0, from});
        s.scene.step(platform::testing::kFrame);
        s.scene.input().queue(TouchEvent{TouchEventKind::move, 0, to});
        s.scene.step(platform::testing::kFrame);
        s.scene.input().queue(TouchEvent{TouchEventKind::up, 0, to});
        s.scene.step(platform::testing::kFrame);
    }

    // A knife to the character's right, in reach but not touching it.
    Knife_Handler& AddKnife(Knife_Handler::KnifeArrow arrow, Knife_Handler::KnifeComeFromDirection from) {
        platform::Object& root = s.scene.create("knife");
        platform::Object& blade = s.scene.create("blade", &root);
        blade.set_tag("Knife");
        blade.set_layer(CharacterScene::kKnifeLayer);
        blade.set_position(s.character->getPosition() + platform::Vec3{2, 0, 0});
        auto& box = blade.add<platform::BoxCollider>();
        box.size = {0.5f, 0.5f};
        box.is_trigger = true;
        auto& knife = blade.add<Knife_Handler>();
        knife.k_arrow = arrow;
        knife.k_Fromdirection = from;
        return knife;
    }

    CharacterScene s;
};

TEST_F(CharactorStrikeTest, ALeftSwipeTravelsFromTheDetectorToTheBlockAndTheCharacterLandsOnTheNext) {
    ASSERT_TRUE(s.character->onGround);
    ASSERT_EQ(s.character->ActiveBlock.get(), &s.blocks[0]->object());
    s.sounds.clear();
    s.log.clear();

    Swipe({500, 800}, {440, 800});
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit"));
    EXPECT_FALSE(s.character->CanAttack);

    s.Advance(0.15f);  // past the clip's impact frame
    EXPECT_THAT(s.blocks[0]->struck, ElementsAre(Strike::LeftHit));
    EXPECT_THAT(s.sounds, ElementsAre("BeginHit", "BlockHit"));
    EXPECT_GT(s.shake->shakeDuration, 0.0f);

    s.Advance(0.5f);
    EXPECT_TRUE(s.character->onGround);
    EXPECT_FALSE(s.character->FallDown);
    EXPECT_EQ(s.character->ActiveBlock.get(), &s.blocks[1]->object());
    EXPECT_TRUE(s.character->CanAttack);
    EXPECT_TRUE(s.log.contains("Swipe Left"));
    EXPECT_TRUE(s.log.contains("Player is on ground"));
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
        (s.character->*c.strike)();
        (s.character->*c.strike)();  // within the delay: dropped
        EXPECT_TRUE(s.animator->is_trigger_set(c.trigger)) << c.trigger;
        EXPECT_THAT(s.sounds, ElementsAre("BeginHit")) << c.trigger;
        EXPECT_FALSE(s.character->CanAttack) << c.trigger;
        s.character->ResetAllTrigger();  // keep the strike from landing on the block
        s.Advance(0.3f);
        EXPECT_FALSE(s.character->CanAttack) << c.trigger;
        s.Advance(0.1f);
        EXPECT_TRUE(s.character->CanAttack) << c.trigger;
    }
    EXPECT_TRUE(s.log.contains("HITRIGHT"));
}

TEST_F(CharactorStrikeTest, TheGateDropsStrikesWithoutATrace) {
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
        const bool could_attack = fresh.character->CanAttack;
        fresh.sounds.clear();
        for (auto strike : {&CharactorControl::HitLeft, &CharactorControl::HitRight, &CharactorControl::Tap,
                            &CharactorControl::HitUp, &CharactorControl::HitDown})
            (fresh.character->*strike)();
        EXPECT_TRUE(fresh.sounds.empty()) << c.what;
        for (const char* t : {"LEFTHIT", "RIGHTHIT", "TAPHIT", "UPLEFTHIT", "DOWNLEFTHIT"})
            EXPECT_FALSE(fresh.animator->is_trigger_set(t)) << c.what << " " << t;
        EXPECT_EQ(fresh.character->CanAttack, could_attack) << c.what;
    }
}

}  // namespace
