#pragma once
// Turns the frame's raw touches into five gestures, each raising one bindable list.
// It knows nothing of what the gestures do; the scene binds the character's strikes. Desktop
// keys (arrows, space) raise the same lists.

#include "platform/behaviour.h"
#include "platform/event_list.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/touch.h"

class SwipeDetector final : public platform::Behaviour {
  private:
    // One stroke for all fingers: fingerDown is the moving end, fingerUp the reference point.
    platform::Vec2 fingerDown{};
    platform::Vec2 fingerUp{};

  public:
    SwipeDetector();

    bool canSwipe = true;
    bool SwipeOnce = true;
    // The scene turns this off; left on, the detector only ever sees taps.
    bool detectSwipeOnlyAfterRelease = true;
    float SWIPE_THRESHOLD = 20;  // screen pixels along one axis

    platform::EventList SwipeUp;
    platform::EventList SwipeDown;
    platform::EventList SwipeLeft;
    platform::EventList SwipeRight;
    platform::EventList OnTap;

    static inline platform::Handle<SwipeDetector> instance;

  protected:
    void on_created() override;
    void on_removed() override;
    void on_frame() override;

  private:
    void raiseForKey(platform::Key key);
    void checkSwipe();
    void CheckTap();
    void OnSwipeUp();
    void OnSwipeDown();
    void OnSwipeLeft();
    void OnSwipeRight();
    void OnTaps();
    float verticalMove() const;
    float horizontalValMove() const;
};
