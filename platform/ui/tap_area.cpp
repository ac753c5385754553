/*
 * Raises on_tap and returns true only while live and interactable.
 */
#include "platform/ui/tap_area.h"

namespace platform {

bool TapArea::activate() {
    if (!live() || !interactable) return false;
    on_tap.raise();
    return true;
}

}  // namespace platform
