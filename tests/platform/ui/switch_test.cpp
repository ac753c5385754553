/*
 * Checks when a two-state control changes its value and tells its listeners, both from code and
 * from taps. A recorder on the change list reads the value back at each call, so the tests can
 * compare the reported sequence with the calls or touches they made.
 */
#include "platform/ui/switch.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace platform {
namespace {

using testing::add_rect;
using testing::Finger;

// Records the value each change reports, as a settings handler reads it.
struct Recorder final : Behaviour {
    Switch* source = nullptr;
    std::vector<bool> seen;
    // Reads the switch instead of taking an argument, so the new value must be stored before the
    // list is raised.
    void changed() { seen.push_back(source->is_on()); }
};

struct SwitchScene {
    Scene scene;
    Switch& toggle = add_rect(scene, "Tog_music", {}).object().add<Switch>(false);
    // Must stay below scene and toggle: members are initialized in declaration order, and
    // make_recorder uses both.
    Recorder& recorder = make_recorder();

    Recorder& make_recorder() {
        Recorder& r = scene.create("settings").add<Recorder>();
        r.source = &toggle;
        toggle.on_value_changed.add(r, &Recorder::changed);
        return r;
    }
};

TEST(Switch, SettingTheValueRaisesTheChangeListEveryTime) {
    SwitchScene s;
    s.toggle.set_is_on(true);
    s.toggle.set_is_on(true);  // unchanged: shown settings still reach their handlers
    s.toggle.object().set_active(false);
    s.toggle.set_is_on(false);  // a closed dialog's switch too
    EXPECT_EQ(s.recorder.seen, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(s.toggle.is_on());
}

TEST(Switch, TapFlipsItUnlessNotInteractable) {
    SwitchScene s;
    Finger finger(s.scene);
    finger.down({540, 960});
    finger.up({540, 960});
    EXPECT_TRUE(s.toggle.is_on());
    finger.down({540, 960});
    finger.up({540, 960});
    EXPECT_FALSE(s.toggle.is_on());
    EXPECT_EQ(s.recorder.seen, (std::vector<bool>{true, false}));

    s.toggle.interactable = false;
    finger.down({540, 960});
    finger.up({540, 960});
    EXPECT_FALSE(s.toggle.is_on());
    // A direct toggle() is refused like the tap, and the record stays at the two earlier changes.
    EXPECT_FALSE(s.toggle.toggle());
    EXPECT_EQ(s.recorder.seen.size(), 2u);
}

TEST(Switch, ReleaseOutsideLeavesItAlone) {
    SwitchScene s;
    Finger finger(s.scene);
    finger.down({540, 960});
    // The default rectangle ends at y 1010, so this release is outside.
    finger.up({540, 1400});
    EXPECT_FALSE(s.toggle.is_on());
    EXPECT_TRUE(s.recorder.seen.empty());
}

}  // namespace
}  // namespace platform
