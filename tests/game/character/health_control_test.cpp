/*
 * Checks how the row of hearts is painted and when the potion button is offered. setHeart fills
 * the slots from the last one backwards, then uses the stored potion count to set the button
 * through the published GameManager. Every test makes its own HeartScene, whose destructor clears
 * the shared instances so that the next scene does not meet objects that are gone. The row can
 * also be filled from the character's Heart during a scene step, without a call from the test.
 */
#include "game/character/health_control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/character/charactor_control.h"
#include "game/flow/game_manager.h"
#include "game/persistence/save_system.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/scene_fixture.h"

namespace {

using platform::testing::kFrame;

// The art carries nothing but a name, which is all slots() needs to tell a full heart from an
// empty one.
platform::Sprite picture(const char* name) {
    auto art = std::make_shared<platform::SpriteArt>();
    art->name = name;
    return art;
}

// Three slots, the last with its image one level down; a manager whose potion button starts hidden.
struct HeartScene {
    HeartScene() {
        platform::Scene::Build build(scene);
        save = &scene.create("save").add<Save_system>();
        platform::Object& row = scene.create("hearts");
        hearts = &row.add<Health_Control>();
        hearts->FullHeart = picture("full");
        hearts->EmptyHeart = picture("empty");
        for (int i = 0; i < 2; ++i) images[i] = &scene.create("slot", &row).add<platform::UiImage>();
        platform::Object& last = scene.create("slot", &row);
        images[2] = &scene.create("picture", &last).add<platform::UiImage>();
        manager = &scene.create("manager").add<GameManager>();
        potion = &scene.create("potion button");
        potion->set_active(false);
        manager->Potion = potion->handle();
        GameManager::instance = platform::handle_of(*manager);
    }
    // These handles are static and outlive the scene. The character's is reset here as well,
    // although only one test creates a character.
    ~HeartScene() {
        GameManager::instance.reset();
        Save_system::instance.reset();
        CharactorControl::instance.reset();
    }

    // "F" for a full heart, "E" for an empty one, "-" for no picture, slot 0 first.
    std::string slots() const {
        std::string shown;
        for (const platform::UiImage* image : images)
            shown += !image->sprite ? '-' : (image->sprite->name == "full" ? 'F' : 'E');
        return shown;
    }

    platform::Scene scene;
    Save_system* save = nullptr;
    Health_Control* hearts = nullptr;
    platform::UiImage* images[3] = {};
    GameManager* manager = nullptr;
    platform::Object* potion = nullptr;
};

TEST(HealthControl, ShowsHeartsFromTheLastSlotAndThePotionButtonWhileOneIsOwnedAndAHeartIsMissing) {
    struct Case {
        int amount;
        int potions;
        bool button_before;
        const char* slots;
        bool button_after;
    };
    // With 1 or 2 hearts the button follows the potion count, and at 3 it is hidden. At 0 or below
    // it keeps its earlier state: {0, 1} leaves it hidden although a potion is owned, and {0, 0}
    // leaves it shown although none is.
    const Case cases[] = {
        {3, 1, true, "FFF", false}, {2, 0, true, "EFF", false}, {2, 1, false, "EFF", true},
        {1, 0, true, "EEF", false}, {1, 2, false, "EEF", true}, {0, 1, false, "EEE", false},
        {0, 0, true, "EEE", true},  {-1, 1, true, "EEE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " potions " << c.potions);
        HeartScene s;
        s.save->Save_item(Save_system::ItemName::HealthPotion, c.potions);
        s.potion->set_active(c.button_before);
        s.hearts->setHeart(c.amount);
        EXPECT_EQ(s.slots(), c.slots);
        EXPECT_EQ(s.potion->active_self(), c.button_after);
    }
}

TEST(HealthControl, AmountAboveThreeLogsAnErrorAndChangesNothing) {
    HeartScene s;
    s.hearts->setHeart(2);
    // Saved only after setHeart(2), so the button is still hidden. If the refused 4 got as far as
    // the button, a potion owned with a heart missing could make it appear.
    s.save->Save_item(Save_system::ItemName::HealthPotion, 1);
    platform::log::Capture log;
    s.hearts->setHeart(4);
    EXPECT_EQ(s.slots(), "EFF");
    EXPECT_FALSE(s.potion->active_self());
    EXPECT_EQ(
        log.lines(),
        (std::vector<platform::log::Capture::Line>{{platform::log::Level::error, "Invalid Heart amount"}}));
}

TEST(HealthControl, ShowsTheCharactersHeartsBeforeTheFirstFrameTick) {
    HeartScene s;
    auto& character = s.scene.create("character").add<CharactorControl>();
    character.Heart = 1;
    character.PlayerDeath = true;  // keeps it from falling: it stands on nothing
    // The test never calls setHeart itself. One step has to be enough for the row to pick up Heart
    // = 1 and show EEF.
    s.scene.step(kFrame);
    EXPECT_EQ(s.slots(), "EEF");
}

TEST(HealthControl, WithoutTheManagerOrAllSlotsItStillShowsWhatItCan) {
    HeartScene s;
    GameManager::instance.reset();
    // Removes the last slot together with its picture, so images[2] must not be read from here on
    // and slots() cannot be used. Two hearts would show as EFF, and the two slots left must still
    // read E and F.
    s.scene.remove(*s.images[2]->object().parent());
    s.scene.step(kFrame);
    s.hearts->setHeart(2);
    EXPECT_EQ(s.images[1]->sprite->name, "full");
    EXPECT_EQ(s.images[0]->sprite->name, "empty");
}

}  // namespace
