/*
 * Checks the options dialog in three directions: stored settings shown on its switches when it
 * opens, a changed switch written to the store, and the three actions that close it. The fixture
 * connects each switch's change event to the controller's save method for it, so a toggle travels
 * from switch to controller to store. Opening the dialog pauses the game, and the closing action
 * decides whether a boost run goes on.
 */
#include "game/flow/option_controller.h"

#include <gtest/gtest.h>

#include "tests/game/flow/flow_fixture.h"

namespace {

using flow_testing::FlowScene;

struct Options : FlowScene {
    explicit Options(std::initializer_list<std::pair<const char*, int>> stored, bool with_vibrate = true)
        : FlowScene(stored) {
        {
            platform::Scene::Build build(scene);
            background = &scene.create("background");
            platform::Object& dialog = scene.create("options");
            // Must be set before the toggle() calls, which bind the switches' events to this
            // controller.
            options = &dialog.add<Option_Controller>();
            options->BlockBackground = background->handle();
            options->SFX = toggle(dialog, &Option_Controller::SaveSoundEffect);
            options->Music = toggle(dialog, &Option_Controller::SaveMusic);
            // Left out, the Vibrate handle stays empty, and the controller has to skip it.
            if (with_vibrate) options->Vibrate = toggle(dialog, &Option_Controller::SaveVibrate);
            dialog.set_active(false);
            background->set_active(false);
        }
        frame();
    }
    platform::Handle<platform::Switch> toggle(platform::Object& dialog,
                                              void (Option_Controller::*store_it)()) {
        platform::Switch& s = scene.create("switch", &dialog).add<platform::Switch>(true);
        s.on_value_changed.add(*options, store_it);
        return platform::handle_of(s);
    }
    // What the pause control does.
    void open() {
        background->set_active(true);
        options->object().set_active(true);
    }
    platform::Object* background = nullptr;
    Option_Controller* options = nullptr;
};

TEST(OptionController, OpeningPausesAndShowsTheStoredSwitches) {
    Options o({{"soundeffect", 1}, {"music", 0}, {"vibrate", 0}});
    o.open();
    EXPECT_EQ(o.scene.time().time_scale, 0);
    EXPECT_FALSE(o.detector->canSwipe);
    EXPECT_TRUE(o.options->SFX->is_on());
    EXPECT_FALSE(o.options->Music->is_on());
    EXPECT_FALSE(o.options->Vibrate->is_on());
    EXPECT_EQ(o.store.get_int("music", -1), 0) << "showing a setting writes back what was read";
}

TEST(OptionController, ADialogWithoutAVibrationSwitchStillShowsTheOthers) {
    Options o({{"soundeffect", 0}}, false);
    o.open();
    EXPECT_FALSE(o.options->SFX->is_on());
    // No music value is stored here, so the switch shows its default, which is on.
    EXPECT_TRUE(o.options->Music->is_on());
}

TEST(OptionController, AChangedSwitchIsStoredAtOnce) {
    Options o({});
    o.open();
    // Nothing is stored, so the switch opens on and one toggle has to store 0.
    o.options->Vibrate->toggle();
    EXPECT_EQ(o.store.get_int("vibrate", -1), 0);
    o.options->SFX->toggle();
    EXPECT_EQ(o.store.get_int("soundeffect", -1), 0);
}

TEST(OptionController, EachActionClosesTheDialogAndItsBackground) {
    const struct {
        const char* what;
        void (Option_Controller::*action)();
        bool menu;
    } actions[] = {{"resume", &Option_Controller::Resume, false},
                   {"restart", &Option_Controller::Restart, false},
                   {"main menu", &Option_Controller::MainMenu, true}};
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        Options o({});
        // Starting a run hides the menu, so finding it shown afterwards means the action brought
        // it back.
        o.manager->PlayGame();
        o.character->Boosting = true;  // a resume keeps the boost run; restart and menu end it
        o.open();
        (o.options->*a.action)();
        EXPECT_FALSE(o.shown(&o.options->object()));
        EXPECT_FALSE(o.shown(o.background));
        EXPECT_EQ(o.scene.time().time_scale, a.action == &Option_Controller::Resume ? 2 : 1);
        EXPECT_EQ(o.shown(o.menu), a.menu);
    }
}

}  // namespace
