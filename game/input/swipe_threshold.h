#pragma once
// Keeps the gesture detector's swipe threshold a fixed share of the screen's width, so a swipe is the
// same stroke on any phone and follows a desktop window as it is resized.

#include "game/input/swipe_detector.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"

// Pixels a stroke must exceed along one axis: 40 on a screen 1080 wide.
float swipe_threshold_for(platform::Vec2 screen_pixels);

// Created before the detector, so that its frame tick sees the threshold of this frame's screen.
class SwipeThresholdFit final : public platform::Behaviour {
  public:
    platform::Handle<SwipeDetector> detector;

  protected:
    void on_frame() override;
};
