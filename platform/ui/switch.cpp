/*
 * Taps pass toggle's guard, then share set_is_on with direct callers.
 */
#include "platform/ui/switch.h"

namespace platform {

void Switch::set_is_on(bool on) {
    on_ = on;
    on_value_changed.raise();
}

bool Switch::toggle() {
    if (!live() || !interactable) return false;
    set_is_on(!on_);
    return true;
}

}  // namespace platform
