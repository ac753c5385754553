#include "platform/app_events.h"

namespace platform {

void AppEvents::input_phase() {
    if (focused_ != focused_wanted_) {
        focused_ = focused_wanted_;
        (focused_ ? focus_gained : focus_lost).raise();
    }
    if (!pause_pending_) return;
    // Cleared first: a handler that asks again is heard next frame, not in a loop.
    pause_pending_ = false;
    pause_requested.raise();
}

}  // namespace platform
