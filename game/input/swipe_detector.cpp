/*
 * Reduces a stroke to two points, a reference and a moving end, whose distance decides between
 * swipe and tap. Keys skip that measuring and raise the lists directly. A touch that begins resets
 * both points and allows one swipe, which the first recognised direction uses up. Lifting the
 * finger tests for a tap.
 */
#include "game/input/swipe_detector.h"

#include <cmath>
#include <vector>

#include "game/instance.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"

using platform::TouchPhase;

SwipeDetector::SwipeDetector() {
    // OnTaps is private and not called by this class, so this registration is its way in by name.
    expose("OnTaps", &SwipeDetector::OnTaps);
}

void SwipeDetector::on_created() {
    publishInstance(instance, *this);
}

void SwipeDetector::on_removed() {
    withdrawInstance(instance, *this);
}

void SwipeDetector::on_frame() {
    if (!canSwipe) return;
    const platform::Canvas& ui = scene().system<platform::Canvas>();
    // Keys are handled before the touch loop, so a finger on a button, which ends that loop, does
    // not hold them back.
    const std::vector<platform::Key>& keys = scene().input().keys();
    // A key counts where a touch at the centre of the play area would land.
    if (!keys.empty() && !ui.is_over_ui_at(scene().system<platform::Screen>().size() * 0.5f))
        for (platform::Key key : keys) raiseForKey(key);
    for (const platform::Touch& touch : scene().input().touches()) {
        // A finger on a button hides every later touch of this frame as well.
        if (ui.is_over_ui(touch.finger_id)) return;
        if (touch.phase == TouchPhase::began) {
            fingerUp = touch.position;
            fingerDown = touch.position;
            SwipeOnce = true;
        }
        if (touch.phase == TouchPhase::moved && SwipeOnce && !detectSwipeOnlyAfterRelease) {
            fingerDown = touch.position;
            checkSwipe();
        }
        if (touch.phase == TouchPhase::ended) {
            fingerDown = touch.position;
            CheckTap();
        }
    }
}

void SwipeDetector::raiseForKey(platform::Key key) {
    switch (key) {
        case platform::Key::up:
            SwipeUp.raise();
            break;
        case platform::Key::down:
            SwipeDown.raise();
            break;
        case platform::Key::left:
            SwipeLeft.raise();
            break;
        case platform::Key::right:
            SwipeRight.raise();
            break;
        case platform::Key::space:
            OnTap.raise();
            break;
        case platform::Key::escape:
            break;
    }
}

// One axis must exceed the threshold and also outweigh the other. At a threshold of 20, a move of
// 5 across and 30 up is a swipe up, while 30 by 30 favours neither axis and stays unrecognised. A
// positive dy means up, as screen y grows upward here.
void SwipeDetector::checkSwipe() {
    const float dy = fingerDown.y - fingerUp.y;
    const float dx = fingerDown.x - fingerUp.x;
    const float ay = std::fabs(dy);
    const float ax = std::fabs(dx);
    const float t = SWIPE_THRESHOLD;
    if (ay > t && ay > ax) {
        if (dy > 0)
            OnSwipeUp();
        else
            OnSwipeDown();
    } else if (ax > t && ax > ay) {
        if (dx > 0)
            OnSwipeRight();
        else
            OnSwipeLeft();
    } else {
        return;  // keep measuring from the same reference point
    }
    fingerUp = fingerDown;
}

void SwipeDetector::CheckTap() {
    // Each axis is tested separately: at a threshold of 20, a move of 15 by 15 pixels is still a
    // tap, though the straight distance is about 21. A travel of exactly 20 along one axis alone
    // is neither tap nor swipe.
    if (verticalMove() < SWIPE_THRESHOLD && horizontalValMove() < SWIPE_THRESHOLD) OnTap.raise();
}

void SwipeDetector::OnSwipeUp() {
    SwipeUp.raise();
    SwipeOnce = false;
    platform::log::info("Swipe UP");
}

void SwipeDetector::OnSwipeDown() {
    SwipeDown.raise();
    SwipeOnce = false;
    platform::log::info("Swipe Down");
}

void SwipeDetector::OnSwipeLeft() {
    SwipeLeft.raise();
    SwipeOnce = false;
    platform::log::info("Swipe Left");
}

void SwipeDetector::OnSwipeRight() {
    SwipeRight.raise();
    SwipeOnce = false;
    platform::log::info("Swipe Right");
}

void SwipeDetector::OnTaps() {
    OnTap.raise();
}

float SwipeDetector::verticalMove() const {
    return std::fabs(fingerDown.y - fingerUp.y);
}

float SwipeDetector::horizontalValMove() const {
    return std::fabs(fingerDown.x - fingerUp.x);
}
