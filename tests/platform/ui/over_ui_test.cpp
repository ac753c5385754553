/*
 * Checks whether the canvas reports UI under a point or under a finger, and whether a control can
 * be looked up by name. The tests build a fresh scene holding one centred button, add rectangles
 * or change components, then ask the canvas. Point questions go straight to the hit test, while
 * finger questions need a touch queued and the scene stepped first, which Finger does. Several
 * tests change the scene without a step before asking again, so the answer must follow the current
 * state.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace platform {
namespace {

using testing::add_rect;
using testing::Finger;

// Both points are in a 1080 x 1920 space whose y starts at the edge of anchor y 0. The button
// below spans x 440 to 640 and y 910 to 1010, so the first is its centre and the second lies
// outside it.
constexpr Vec2 kOnButton{540, 960};
constexpr Vec2 kEmpty{540, 300};

// Members initialise in declaration order, so the scene must stay first: the two references are
// taken from it.
struct OverScene {
    Scene scene;
    Button& button =
        add_rect(scene, "Btn_pause", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}}).object().add<Button>();
    Canvas& canvas = scene.system<Canvas>();
};

TEST(OverUi, AnswersForTheElementUnderThePoint) {
    struct Case {
        const char* name;
        void (*setup)(Button&);
        bool over;
    };
    const Case cases[] = {
        {"button", [](Button&) {}, true},
        {"inactive button", [](Button& b) { b.object().set_active(false); }, false},
        {"disabled button", [](Button& b) { b.set_enabled(false); }, false},
        {"non-interactable button still covers", [](Button& b) { b.interactable = false; }, true},
    };
    for (const Case& c : cases) {
        OverScene s;
        c.setup(s.button);
        EXPECT_EQ(s.canvas.is_over_ui_at(kOnButton), c.over) << c.name;
        // Guards against a hit test that says yes everywhere.
        EXPECT_FALSE(s.canvas.is_over_ui_at(kEmpty)) << c.name;
    }
}

TEST(OverUi, ImagesAndLabelsCountOnlyWhenMarkedToTakeInput) {
    OverScene s;
    // With anchor and pivot both at y 0, panel and label span y 200 to 400, so both contain the
    // empty point at 300.
    UiRect& panel = add_rect(s.scene, "panel", {{0.5f, 0}, {0.5f, 0}, {0, 200}, {400, 200}});
    UiImage& image = panel.object().add<UiImage>();
    add_rect(s.scene, "label", {{0.5f, 0}, {0.5f, 0}, {0, 200}, {400, 200}}).object().add<UiText>("12");
    EXPECT_FALSE(s.canvas.is_over_ui_at(kEmpty));
    image.takes_input = true;
    EXPECT_TRUE(s.canvas.is_over_ui_at(kEmpty));
}

// Hit tests share one layout a frame: each change a behaviour may make between two of them is seen.
TEST(OverUi, AnswersAfterEachChangeMadeBetweenTwoQuestionsOfOneFrame) {
    struct Case {
        const char* name;
        void (*change)(OverScene&, UiRect& panel);
        bool over;
    };
    const Case cases[] = {
        {"moved onto the point",
         [](OverScene&, UiRect& p) {
             p.position = {0, 300};
         },
         true},
        {"grown over the point",
         [](OverScene&, UiRect& p) {
             // Grows about the middle pivot: 600 - 500 to 600 + 500, so y 100 to 1100.
             p.size = {400, 1000};
         },
         true},
        {"scaled over the point",
         [](OverScene&, UiRect& p) {
             // The height becomes 200 * 6 = 1200 about the pivot at 600, reaching y 0 to 1200.
             p.object().set_local_scale({1, 6, 1});
         },
         true},
        {"anchored over the point",
         [](OverScene&, UiRect& p) {
             // The anchor lands at -300, and the position of 600 brings the centre to 300.
             p.anchor_min = p.anchor_max = {0.5f, -300.0f / 1920};
         },
         true},
        {"a covering button made",
         [](OverScene& s, UiRect&) {
             add_rect(s.scene, "cover", {{0.5f, 0}, {0.5f, 0}, {0, 250}, {400, 200}}).object().add<Button>();
         },
         true},
    };
    for (const Case& c : cases) {
        OverScene s;
        // Starts at y 500 to 700, clear of the empty point.
        UiRect& panel = add_rect(s.scene, "panel", {{0.5f, 0}, {0.5f, 0.5f}, {0, 600}, {400, 200}});
        panel.object().add<Button>();
        // Asked first, with no step before the second question, so that a layout kept from here
        // would give a stale answer.
        const bool before = s.canvas.is_over_ui_at(kEmpty);
        c.change(s, panel);
        EXPECT_EQ(s.canvas.is_over_ui_at(kEmpty), c.over) << c.name;
        EXPECT_NE(before, c.over) << c.name << ": the case must change the answer";
    }
}

TEST(OverUi, FollowsEachFingerThroughItsTouch) {
    OverScene s;
    Finger on(s.scene, 3), off(s.scene, 4);
    EXPECT_FALSE(s.canvas.is_over_ui(3)) << "no such finger yet";

    on.down(kOnButton);
    // This steps another frame in which finger 3 has no event, yet it must still count as down on
    // the button.
    off.down(kEmpty);
    EXPECT_TRUE(s.canvas.is_over_ui(3));
    EXPECT_FALSE(s.canvas.is_over_ui(4));

    // Where the finger is now counts, also for one that pressed the button: once it slides off, the
    // gestures see it again.
    on.move(kEmpty);
    EXPECT_FALSE(s.canvas.is_over_ui(3));
    on.move(kOnButton);
    EXPECT_TRUE(s.canvas.is_over_ui(3));
    on.up(kOnButton);
    EXPECT_TRUE(s.canvas.is_over_ui(3)) << "its release frame";

    // One that began elsewhere is over UI only while over an element.
    off.move(kOnButton);
    EXPECT_TRUE(s.canvas.is_over_ui(4));
    off.move(kEmpty);
    EXPECT_FALSE(s.canvas.is_over_ui(4));
}

TEST(OverUi, ADialogShownDuringTheFrameCoversAtOnce) {
    OverScene s;
    Finger finger(s.scene);
    finger.down(kEmpty);
    EXPECT_FALSE(s.canvas.is_over_ui(0));
    // Covers the whole canvas under a finger that neither moves nor gets another frame.
    UiRect& dialog = add_rect(s.scene, "dialog", {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1080, 1920}});
    dialog.object().add<UiImage>().takes_input = true;
    EXPECT_TRUE(s.canvas.is_over_ui(0));
}

TEST(OverUi, FindControlGivesTheLiveControlAndItsCentre) {
    OverScene s;
    // The centre comes back in screen pixels: half of 540 x 960 is (270, 480), not the canvas's
    // (540, 960).
    s.scene.system<Screen>().set_size(540, 960);
    auto found = s.canvas.find_control("Btn_pause");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->control, &s.button);
    EXPECT_EQ(found->centre, (Vec2{270, 480}));
    EXPECT_TRUE(found->interactable);

    s.button.interactable = false;
    EXPECT_FALSE(s.canvas.find_control("Btn_pause")->interactable);

    // A non-interactable control is still found, but an inactive one gives the same empty result
    // as an unknown name.
    s.button.object().set_active(false);
    EXPECT_FALSE(s.canvas.find_control("Btn_pause"));
    EXPECT_FALSE(s.canvas.find_control("Btn_missing"));
}

}  // namespace
}  // namespace platform
