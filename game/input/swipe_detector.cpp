#include "game/input/swipe_detector.h"

#include <cmath>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"

using platform::TouchPhase;

void SwipeDetector::on_created() {
    if (!instance) instance = platform::handle_of(*this);
}

void SwipeDetector::on_removed() {
    if (instance.raw() == this) instance.reset();
}

void SwipeDetector::on_frame() {
    if (!canSwipe) return;
    const platform::Canvas& ui = scene().system<platform::Canvas>();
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
