/*
 * Recomputes the detector's threshold from the current screen width on every frame tick, so a
 * value set on the detector by hand does not last.
 */
#include "game/input/swipe_threshold.h"

#include "platform/scene.h"
#include "platform/screen.h"

namespace {
constexpr float kThresholdPerWidth = 40.0f / 1080.0f;
}

float swipe_threshold_for(platform::Vec2 screen_pixels) {
    return screen_pixels.x * kThresholdPerWidth;
}

void SwipeThresholdFit::on_frame() {
    if (SwipeDetector* d = detector.get())
        d->SWIPE_THRESHOLD = swipe_threshold_for(scene().system<platform::Screen>().size());
}
