/*
 * Feeds touches and keys through the scene's input queue and checks which of the detector's
 * callback lists they raise. The fixture connects the five lists to a GestureLog, and send passes
 * one event per frame, so a test compares the recorded names in order. Two pieces of detector
 * state carry over between touches and explain many of the expected results: the reference point
 * that distances are measured from, and whether a swipe may still fire. A touch that is seen from
 * its start resets both, a swipe moves the reference to where it fired and disarms the detector,
 * and a touch that is ignored leaves both as they were.
 */
#include "game/input/swipe_detector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/touch.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "tests/platform/scene_fixture.h"

namespace {

using platform::TouchEvent;
using platform::TouchEventKind;
using platform::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the character: records which list called it.
class GestureLog final : public platform::Behaviour {
  public:
    void HitUp() { seen.push_back("Up"); }
    void HitDown() { seen.push_back("Down"); }
    void HitLeft() { seen.push_back("Left"); }
    void HitRight() { seen.push_back("Right"); }
    void Tap() { seen.push_back("Tap"); }
    // Names in the order the lists were raised. Tests clear it between strokes when earlier
    // gestures do not matter.
    std::vector<std::string> seen;
};

class SwipeDetectorTest : public ::testing::Test {
  protected:
    SwipeDetectorTest() {
        detector = &scene.create("detector").add<SwipeDetector>();
        // Off for most tests, so that a swipe fires during the move; with the default setting no
        // swipes would be seen at all.
        detector->detectSwipeOnlyAfterRelease = false;
        gestures = &scene.create("character").add<GestureLog>();
        detector->SwipeUp.add(*gestures, &GestureLog::HitUp);
        detector->SwipeDown.add(*gestures, &GestureLog::HitDown);
        detector->SwipeLeft.add(*gestures, &GestureLog::HitLeft);
        detector->SwipeRight.add(*gestures, &GestureLog::HitRight);
        detector->OnTap.add(*gestures, &GestureLog::Tap);
    }

    // One event per frame, so each shows up as its own touch phase.
    void send(TouchEventKind kind, Vec2 at, int finger = 0) {
        scene.input().queue(TouchEvent{kind, finger, at});
        scene.step(platform::testing::kFrame);
    }
    // Finger down at the first point, moved through the rest, lifted at the last.
    void stroke(const std::vector<Vec2>& path) {
        // The path needs at least one point. Repeating a point, as in {p, p}, gives a touch that
        // stays in place and ends as a tap.
        send(TouchEventKind::down, path.front());
        for (std::size_t i = 1; i < path.size(); ++i) send(TouchEventKind::move, path[i]);
        send(TouchEventKind::up, path.back());
    }
    // A button in the bottom-left corner, 200 x 200 screen pixels.
    void add_button() {
        platform::Object& o = scene.create("button");
        auto& rect = o.add<platform::UiRect>();
        // With anchors and pivot all in the corner, the rect spans 0 to 200 on both axes, so (100,
        // 100) is inside it and (500, 800) is not.
        rect.anchor_min = rect.anchor_max = rect.pivot = {0, 0};
        rect.size = {200, 200};
        o.add<platform::Button>();
    }

    platform::log::Capture log;
    platform::Scene scene;
    SwipeDetector* detector = nullptr;
    GestureLog* gestures = nullptr;
};

// Both limits are strict: a move must go further than 20 to swipe and a lift must be nearer than
// 20 to tap, so exactly 20 gives neither. In the first case the swipe fires at (500, 830), and the
// lift at (520, 990) is 160 above that point, so no tap follows.
TEST_F(SwipeDetectorTest, StrokesGiveOneSwipeByTheLargerAxisAndTapsStayUnderTheThreshold) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down at the first point, moved through the rest
        // Kept apart from the path because a tap is judged by where the finger lifts, measured
        // from the current reference. After a swipe fired at (530, 800), a lift at (545, 810) is
        // only 15 across and 10 up, so it taps as well.
        Vec2 lift;
        std::vector<std::string> gestures;
    };
    const Vec2 o{500, 800};
    const std::vector<Case> cases = {
        {"30 up, then on in the same touch", {o, {500, 830}, {500, 900}, {520, 990}}, {520, 990}, {"Up"}},
        {"30 down", {o, {500, 770}}, {500, 700}, {"Down"}},
        {"30 left", {o, {470, 800}}, {400, 800}, {"Left"}},
        {"30 right", {o, {530, 800}}, {600, 800}, {"Right"}},
        {"the larger axis wins", {o, {525, 760}}, {525, 700}, {"Down"}},
        {"a tie is no swipe and no tap", {o, {525, 825}}, {525, 825}, {}},
        {"exactly the threshold is neither", {o, {520, 800}}, {520, 800}, {}},
        {"lifted 10 away is a tap", {o, {510, 800}}, {510, 800}, {"Tap"}},
        {"small moves add up from the same reference",
         {o, {510, 800}, {520, 800}, {530, 800}},
         {600, 800},
         {"Right"}},
        {"lifted near where the swipe fired also taps",
         {o, {530, 800}, {600, 900}},
         {545, 810},
         {"Right", "Tap"}},
    };
    // The cases share one detector, so they also show that a new touch arms it again after a
    // swipe.
    for (const Case& c : cases) {
        gestures->seen.clear();
        send(TouchEventKind::down, c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i) send(TouchEventKind::move, c.path[i]);
        send(TouchEventKind::up, c.lift);
        EXPECT_EQ(gestures->seen, c.gestures) << c.what;
    }
}

TEST_F(SwipeDetectorTest, EachSwipeWritesItsLogLine) {
    stroke({{500, 800}, {500, 830}});
    stroke({{500, 800}, {500, 770}});
    stroke({{500, 800}, {470, 800}});
    stroke({{500, 800}, {530, 800}});
    // A tap: it writes no line of its own, which the exact list below confirms.
    stroke({{500, 800}, {505, 800}});
    EXPECT_THAT(log.texts(), ElementsAre("Swipe UP", "Swipe Down", "Swipe Left", "Swipe Right"));
}

TEST_F(SwipeDetectorTest, StartsWithTheThresholdOf20AndReleaseOnlyOn) {
    // A scene of its own is needed because the fixture has already changed the release setting on
    // its detector.
    platform::Scene fresh;
    auto& d = fresh.create("d").add<SwipeDetector>();
    EXPECT_EQ(d.SWIPE_THRESHOLD, 20);
    EXPECT_TRUE(d.detectSwipeOnlyAfterRelease);
    EXPECT_TRUE(d.canSwipe);
}

TEST_F(SwipeDetectorTest, ReleaseOnlyModeNeverSwipesAndTapsWithinTheThreshold) {
    detector->detectSwipeOnlyAfterRelease = true;
    // Lifted 100 above its start, so it is no tap, and even at the release no swipe is raised.
    stroke({{500, 800}, {500, 900}});
    // Strays 60 to the right but is lifted 15 across and 10 up from its start. The move did not
    // shift the reference, so this is a tap.
    stroke({{500, 800}, {560, 800}, {515, 810}});
    EXPECT_THAT(gestures->seen, ElementsAre("Tap"));
}

TEST_F(SwipeDetectorTest, TheSceneThresholdApplies) {
    detector->SWIPE_THRESHOLD = 100;
    // With a limit of 100, a stroke of 60 is too short to swipe and counts as a tap when lifted.
    stroke({{500, 800}, {560, 800}});
    // The swipe fires at 101 up, and the lift is 199 above that point, too far for a tap.
    stroke({{500, 800}, {500, 901}, {500, 1100}});
    EXPECT_THAT(gestures->seen, ElementsAre("Tap", "Up"));
}

TEST_F(SwipeDetectorTest, WhileCanSwipeIsOffNothingIsSeenAndLaterMovesUseTheOldReference) {
    stroke({{100, 100}, {100, 100}});  // a tap: the reference point is now (100, 100)
    gestures->seen.clear();

    detector->canSwipe = false;
    stroke({{500, 800}, {500, 900}});
    send(TouchEventKind::down, {300, 100});
    EXPECT_THAT(gestures->seen, IsEmpty());

    detector->canSwipe = true;
    // From (100, 100) this is 205 to the right. From the ignored touch at (300, 100) it would be
    // only 5 and no swipe.
    send(TouchEventKind::move, {305, 100});
    EXPECT_THAT(gestures->seen, ElementsAre("Right")) << "measured from the earlier tap, not from (300, 100)";
}

TEST_F(SwipeDetectorTest, TouchesOverUiAreIgnored) {
    add_button();
    // Away from the button, this stroke of 60 up would be a swipe and the next one, of 5, a tap.
    stroke({{100, 100}, {100, 160}});
    stroke({{100, 100}, {105, 100}});
    EXPECT_THAT(gestures->seen, IsEmpty());

    stroke({{500, 800}, {500, 830}, {500, 900}});
    EXPECT_THAT(gestures->seen, ElementsAre("Up"));
}

// A touch that begins over a backdrop keeps the previous touch's stroke once it leaves it.
TEST_F(SwipeDetectorTest, ATouchLeavingTheUiGoesOnFromThePreviousTouchsStroke) {
    platform::Object& backdrop = scene.create("backdrop");
    auto& rect = backdrop.add<platform::UiRect>();
    rect.anchor_min = rect.anchor_max = rect.pivot = {0, 0};
    rect.size = {200, 200};
    // An image that takes input hides touches from the detector just as a button does.
    backdrop.add<platform::UiImage>().takes_input = true;

    stroke({{600, 600}, {600, 600}});  // a tap: reference (600, 600), armed
    gestures->seen.clear();
    send(TouchEventKind::down, {100, 100});
    // 40 to the left of the old reference. Measured from (100, 100) it would be 460 right and 500
    // up, and so a swipe up.
    send(TouchEventKind::move, {560, 600});
    EXPECT_THAT(gestures->seen, ElementsAre("Left")) << "measured from (600, 600), not from (100, 100)";
    send(TouchEventKind::up, {560, 600});

    stroke({{500, 800}, {500, 830}, {500, 900}});  // swipes: reference (500, 830), disarmed
    gestures->seen.clear();
    send(TouchEventKind::down, {100, 100});
    // If the detector were still armed, this point, 60 right of and 230 below (500, 830), would
    // fire a swipe down.
    send(TouchEventKind::move, {560, 600});
    // The lift is checked for a tap even while disarmed: it is 5 away on both axes from the point
    // where the last swipe fired.
    send(TouchEventKind::up, {505, 835});
    EXPECT_THAT(gestures->seen, ElementsAre("Tap")) << "still disarmed, so the move is not examined";
}

TEST_F(SwipeDetectorTest, AFingerOverUiHidesTheTouchesAfterItThatFrame) {
    add_button();
    send(TouchEventKind::down, {100, 100}, 0);  // presses the button
    send(TouchEventKind::down, {500, 800}, 1);
    // Both move in one frame; finger 0 comes first in the touch list.
    scene.input().queue(TouchEvent{TouchEventKind::move, 0, {110, 100}});
    // A rise of 50 is well over the threshold, so only the finger over the button can keep it from
    // being a swipe.
    scene.input().queue(TouchEvent{TouchEventKind::move, 1, {500, 850}});
    scene.step(platform::testing::kFrame);
    EXPECT_THAT(gestures->seen, IsEmpty());

    send(TouchEventKind::move, {500, 860}, 1);  // alone, first in the list: seen again
    EXPECT_THAT(gestures->seen, ElementsAre("Up"));
}

TEST_F(SwipeDetectorTest, KeysRaiseTheListsWhereATouchAtTheCentreWouldReachTheDetector) {
    using platform::Key;
    auto press = [&](std::initializer_list<Key> keys) {
        for (Key k : keys) scene.input().queue_key(k);
        scene.step(platform::testing::kFrame);
    };
    // All the keys arrive in one frame and raise their lists one after another; escape raises none
    // of them.
    press({Key::up, Key::down, Key::left, Key::right, Key::space, Key::escape});
    EXPECT_THAT(gestures->seen, ElementsAre("Up", "Down", "Left", "Right", "Tap"));

    gestures->seen.clear();
    detector->canSwipe = false;
    press({Key::left});
    // Switched back on before the dialog appears, so that only the dialog can be what stops the
    // space key.
    detector->canSwipe = true;
    platform::Object& dialog = scene.create("dialog");  // covers the whole screen
    auto& rect = dialog.add<platform::UiRect>();
    // Anchored to opposite corners with no extra size, the rect stretches over the screen and
    // covers its centre, the point that decides whether keys count.
    rect.anchor_min = {0, 0};
    rect.anchor_max = {1, 1};
    rect.size = {0, 0};
    dialog.add<platform::Button>();
    press({Key::space});
    EXPECT_THAT(gestures->seen, IsEmpty());
}

TEST_F(SwipeDetectorTest, TheFirstDetectorStaysPublishedAndRemovalClearsIt) {
    auto& second = scene.create("second").add<SwipeDetector>();
    EXPECT_EQ(SwipeDetector::instance.get(), detector);
    scene.remove(detector->object());
    // Removal takes effect with the next step. The instance is then empty; the second detector
    // does not take its place.
    scene.step(platform::testing::kFrame);
    EXPECT_FALSE(SwipeDetector::instance);
    (void)second;
}

}  // namespace
