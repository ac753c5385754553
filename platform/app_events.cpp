#include "platform/app_events.h"

namespace platform {

void AppEvents::input_phase() {
    if (!pause_pending_) return;
    // Cleared first: a handler that asks again is heard next frame, not in a loop.
    pause_pending_ = false;
    pause_requested.raise();
}

}  // namespace platform
