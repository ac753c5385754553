/*
 * Drives buttons with simulated fingers and counts clicks through a listener in the same scene. A
 * press belongs to the finger and the button it began on, and it becomes a click only if the
 * release still finds that button on top, usable and not left in between. The tests vary the path,
 * the state of the button, what lies over it and the number of fingers. They build fresh scenes,
 * so counts start from zero.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_image.h"
#include "ui_fixture.h"

namespace platform {
namespace {

using testing::add_rect;
using testing::Counter;
using testing::Finger;

// On the default 1080 x 1920 screen: a 200 x 100 button centred at (540, 960).
constexpr Vec2 kInside{540, 960};
// The button covers x 440 to 640 and y 910 to 1010, so this point is 10 units inside its corner,
// while kOutside lies 190 beyond its edge.
constexpr Vec2 kInsideEdge{630, 1000};
constexpr Vec2 kOutside{540, 1200};

// Members are initialised in the order declared, and make_button uses both scene and counter, so
// button has to stay last.
struct ButtonScene {
    Scene scene;
    Counter& counter = scene.create("listener").add<Counter>();
    Button& button = make_button("Btn_play", {});

    Button& make_button(std::string name, Vec2 position, Object* parent = nullptr) {
        Button& b =
            add_rect(scene, std::move(name), {{0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 100}}, parent)
                .object()
                .add<Button>();
        b.on_click.add(counter, &Counter::hit);
        return b;
    }
};

TEST(Button, ClicksOnlyWhenPressedAndReleasedInside) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        int clicks;
    };
    // Leaving the button cancels the press for good: coming back before the release does not
    // revive it.
    const Case cases[] = {
        {"tap inside", {kInside, kInside}, 1},
        {"slide within", {kInside, kInsideEdge, kInside}, 1},
        {"press inside, release outside", {kInside, kOutside}, 0},
        {"press outside, release inside", {kOutside, kInside}, 0},
        {"slide out and back", {kInside, kOutside, kInside}, 0},
    };
    for (const Case& c : cases) {
        ButtonScene s;
        Finger finger(s.scene);
        finger.down(c.path.front());
        // The first and last points are the press and the release, so only those between them are
        // moves. A path of two points has none.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) finger.move(c.path[i]);
        EXPECT_EQ(s.counter.count, 0) << c.name << ": clicked before release";
        finger.up(c.path.back());
        EXPECT_EQ(s.counter.count, c.clicks) << c.name;
    }
}

TEST(Button, ShowsPressedWhileTheFingerIsDownOnIt) {
    ButtonScene s;
    Finger finger(s.scene);
    finger.down(kInside);
    EXPECT_TRUE(s.button.pressed());
    finger.move(kOutside);
    EXPECT_FALSE(s.button.pressed());
    finger.up(kOutside);
    EXPECT_FALSE(s.button.pressed());
}

TEST(Button, NeverClicksWhenNotInteractableOrInactive) {
    for (bool inactive : {false, true}) {
        ButtonScene s;
        if (inactive)
            s.button.object().set_active(false);
        else
            s.button.interactable = false;
        Finger finger(s.scene);
        finger.down(kInside);
        finger.up(kInside);
        // A click requested from code is refused under the same conditions as a tap, and the
        // return value reports it.
        EXPECT_FALSE(s.button.click());
        EXPECT_EQ(s.counter.count, 0) << (inactive ? "inactive" : "not interactable");
    }
}

TEST(Button, ReleaseAfterTheButtonTurnsNonInteractableDoesNotClick) {
    ButtonScene s;
    Finger finger(s.scene);
    finger.down(kInside);
    // The state has to be checked at release too, since the press began while the button was still
    // usable.
    s.button.interactable = false;
    finger.up(kInside);
    EXPECT_EQ(s.counter.count, 0);
}

TEST(Button, OnlyTheTopmostElementUnderTheFingerGetsTheTap) {
    ButtonScene s;
    Button& later = s.make_button("later sibling", {});
    Counter& later_counter = s.scene.create("later listener").add<Counter>();
    // make_button has already hooked this button to the shared counter. Without the clear, a tap
    // on it would raise both counters and hide which button was hit.
    later.on_click.clear();
    later.on_click.add(later_counter, &Counter::hit);

    Finger finger(s.scene);
    finger.down(kInside);
    finger.up(kInside);
    EXPECT_EQ(later_counter.count, 1);
    EXPECT_EQ(s.counter.count, 0);

    // A backdrop that takes input, opened over both, swallows the tap.
    UiRect& backdrop = add_rect(s.scene, "backdrop", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1080, 1920}});
    backdrop.object().add<UiImage>().takes_input = true;
    finger.down(kInside);
    finger.up(kInside);
    EXPECT_EQ(later_counter.count, 1);
    EXPECT_EQ(s.counter.count, 0);

    // An image that does not take input lets the tap through.
    backdrop.object().get<UiImage>()->takes_input = false;
    finger.down(kInside);
    finger.up(kInside);
    EXPECT_EQ(later_counter.count, 2);
}

TEST(Button, ATapOnAChildImageClicksTheButtonAboveIt) {
    ButtonScene s;
    UiRect& icon = add_rect(s.scene, "icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 50}}, &s.button.object());
    // The icon covers the tapped point and takes input, so it is the element hit. The tap has to
    // climb from there to the button on its parent object.
    icon.object().add<UiImage>().takes_input = true;
    Finger finger(s.scene);
    finger.down(kInside);
    finger.up(kInside);
    EXPECT_EQ(s.counter.count, 1);
}

TEST(Button, ReleaseOverADialogOpenedDuringThePressDoesNotClick) {
    ButtonScene s;
    Finger finger(s.scene);
    finger.down(kInside);
    // The dialog is created after the press and spans x 140 to 940 and y 560 to 1360, so it covers
    // the button when the finger lifts.
    UiRect& dialog = add_rect(s.scene, "dialog", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 800}});
    dialog.object().add<UiImage>().takes_input = true;
    finger.up(kInside);
    EXPECT_EQ(s.counter.count, 0);
}

TEST(Button, TwoFingersPressIndependently) {
    ButtonScene s;
    Finger first(s.scene, 0), second(s.scene, 1);
    first.down(kInside);
    second.down(kOutside);
    second.up(kInside);  // began outside: no click
    // The second finger's release over the button must neither click nor use up the press that the
    // first finger still holds.
    EXPECT_EQ(s.counter.count, 0);
    first.up(kInside);
    EXPECT_EQ(s.counter.count, 1);
}

TEST(Button, RemovingThePressedButtonEndsThePress) {
    ButtonScene s;
    Finger finger(s.scene);
    finger.down(kInside);
    // The finger's later events must cope with a button that is gone. From here the test reads
    // only the counter, which sits on another object.
    s.scene.remove(s.button.object());
    finger.move(kInsideEdge);
    finger.up(kInside);
    EXPECT_EQ(s.counter.count, 0);
}

TEST(Button, ClickRaisesTheListOnceForScripts) {
    ButtonScene s;
    EXPECT_TRUE(s.button.click());
    EXPECT_EQ(s.counter.count, 1);
}

}  // namespace
}  // namespace platform
