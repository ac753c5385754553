#include "game/flow/launch_screen.h"

#include "game/input/swipe_detector.h"

void LaunchScreen::on_frame() {
    for (const auto& o : hidden)
        if (platform::Object* object = o.get()) object->set_active(false);
    // Nothing to strike in the menu: gestures stay off until a run starts.
    if (SwipeDetector* detector = SwipeDetector::instance.get()) detector->canSwipe = false;
    set_enabled(false);
}
