/*
 * Listeners run first; the handler is optional, and calling it empty would throw.
 */
#include "platform/vibration.h"

namespace platform {

Vibration::Vibration(Scene&) {
}

void Vibration::vibrate() {
    listeners_.notify();
    if (handler_) handler_();
}

}  // namespace platform
