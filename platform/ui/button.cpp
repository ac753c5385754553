/*
 * Taps, arriving through activate, and direct calls share one guarded path.
 */
#include "platform/ui/button.h"

namespace platform {

bool Button::click() {
    if (!live() || !interactable) return false;
    on_click.raise();
    return true;
}

}  // namespace platform
