// The left-handed and reduced-motion settings: their defaults, what a stored value means, and that the
// options dialog's switches store a change and nothing else.

#include "game/comfort/comfort_settings.h"

#include <gtest/gtest.h>

#include "game/comfort/comfort_options.h"
#include "game/persistence/save_system.h"
#include "platform/motion_preference.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/switch.h"

namespace {

// The two settings over a store of their own, with an options dialog whose switches are wired by
// hand: a toggle calls the dialog's save method, which writes the key that the settings read.
struct ComfortScene {
    explicit ComfortScene(bool system_reduces = false) {
        scene.system<platform::MotionPreference>().set_reduce(system_reduces);
        platform::Scene::Build build(scene);
        scene.create("save").add<Save_system>();
        settings = &scene.create("settings").add<ComfortSettings>();
        platform::Object& dialog = scene.create("options");
        options = &dialog.add<ComfortOptions>();
        // Both switches start off, so one that is on later was set by the dialog when it was
        // shown, or by a toggle.
        left = &scene.create("LeftHanded", &dialog).add<platform::Switch>(false);
        reduce = &scene.create("ReduceMotion", &dialog).add<platform::Switch>(false);
        options->LeftHanded = platform::handle_of(*left);
        options->ReduceMotion = platform::handle_of(*reduce);
        left->on_value_changed.add(*options, &ComfortOptions::SaveLeftHanded);
        reduce->on_value_changed.add(*options, &ComfortOptions::SaveReduceMotion);
        // Hidden last, so that a test decides when the dialog is shown and its switches take their
        // values.
        dialog.set_active(false);
    }
    // The static instances outlive this object, so they are cleared here, while the scene still
    // exists. The next scene in a loop, or the free functions called with no scene, then find none
    // left over.
    ~ComfortScene() {
        ComfortSettings::instance.reset();
        Save_system::instance.reset();
    }

    // Declared before the scene, which is given its address. Members are destroyed in reverse
    // order, so the store outlives the scene that uses it.
    platform::PrefStore store;
    platform::Scene scene{platform::SceneSettings{.prefs = &store}};
    ComfortSettings* settings = nullptr;
    ComfortOptions* options = nullptr;
    platform::Switch* left = nullptr;
    platform::Switch* reduce = nullptr;
};

TEST(ComfortSettings, AMissingKeyLeavesTheGameAsItWasAndReducedMotionFollowsTheSystem) {
    // Only a stored 1 means on; 0, 2 and -1 all read as off. A stored 0 also beats a system that
    // asks for reduced motion, while a missing key leaves the choice to the system. The
    // left-handed setting has no system wish to follow and is off without a key.
    const struct {
        bool system_reduces;
        const char* stored_key;
        int stored;  // ignored without a key
        bool left, reduce;
    } cases[] = {
        {false, nullptr, 0, false, false},        {true, nullptr, 0, false, true},
        {true, "ReduceMotion", 0, false, false},  {false, "ReduceMotion", 1, false, true},
        {false, "ReduceMotion", 2, false, false}, {false, "LeftHanded", 1, true, false},
        {false, "LeftHanded", -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.system_reduces << " " << (c.stored_key ? c.stored_key : "-") << "=" << c.stored);
        ComfortScene s(c.system_reduces);
        // Written after the settings were built, so the value has to be read from the store when
        // it is asked for.
        if (c.stored_key) s.store.set_int(c.stored_key, c.stored);
        EXPECT_EQ(s.settings->LeftHanded(), c.left);
        EXPECT_EQ(s.settings->ReduceMotion(), c.reduce);
        EXPECT_EQ(leftHandedLayout(), c.left);
        EXPECT_EQ(reducedMotion(), c.reduce);
    }
    // Every scene of the loop is gone by now and has reset the instance, so the free functions
    // answer false by themselves.
    EXPECT_FALSE(leftHandedLayout()) << "without the settings, the game as it always was";
    EXPECT_FALSE(reducedMotion());
}

TEST(ComfortSettings, TheSwitchesShowWhatIsInForceAndStoreOnlyAChange) {
    ComfortScene s(true);
    s.options->object().set_active(true);
    EXPECT_FALSE(s.left->is_on());
    EXPECT_TRUE(s.reduce->is_on()) << "the system's wish, shown";
    EXPECT_FALSE(s.store.has_key("LeftHanded")) << "showing a setting stores nothing";
    EXPECT_FALSE(s.store.has_key("ReduceMotion"));

    // From off to 1, and the other switch from on to 0. That 0 is a real entry: with the key
    // missing, the system's wish would turn the setting on again.
    s.left->toggle();
    EXPECT_EQ(s.store.get_int("LeftHanded"), 1);
    s.reduce->toggle();
    EXPECT_EQ(s.store.get_int("ReduceMotion"), 0) << "off is stored, against the system's wish";
    EXPECT_TRUE(s.settings->LeftHanded());
    EXPECT_FALSE(s.settings->ReduceMotion());

    // Hiding and showing again makes the dialog read the settings anew, and the switches now agree
    // with the stored choices.
    s.options->object().set_active(false);
    s.options->object().set_active(true);
    EXPECT_TRUE(s.left->is_on());
    EXPECT_FALSE(s.reduce->is_on());
}

TEST(ComfortSettings, AReadSettingFollowsEveryLaterChangeOfTheStoreOrOfTheSystem) {
    ComfortScene s;
    // Both are read once before anything changes, so that a value kept from the first reading
    // would fail the checks below.
    EXPECT_FALSE(s.settings->ReduceMotion());
    EXPECT_FALSE(s.settings->LeftHanded());
    // Written past the settings, as a restored store or another screen would.
    s.store.set_int("ReduceMotion", 1);
    s.store.set_int("LeftHanded", 1);
    EXPECT_TRUE(s.settings->ReduceMotion());
    EXPECT_TRUE(s.settings->LeftHanded());
    // Without the key the answer falls back to the system, which is still false here and turns
    // true two lines on.
    s.store.delete_key("ReduceMotion");
    EXPECT_FALSE(s.settings->ReduceMotion());
    s.scene.system<platform::MotionPreference>().set_reduce(true);
    EXPECT_TRUE(s.settings->ReduceMotion()) << "a missing key follows the system as it changes";
}

}  // namespace
