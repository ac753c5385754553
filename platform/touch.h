#pragma once
// Raw input as backends and scripts deliver it. Positions are pixels, origin at the
// bottom left, y up. A mouse is finger 0.

#include "platform/math.h"

namespace platform {

enum class TouchPhase { began, moved, stationary, ended, cancelled };

struct Touch {
    int finger_id = 0;
    TouchPhase phase = TouchPhase::began;
    Vec2 position;
};

enum class TouchEventKind { down, move, up, cancel };

struct TouchEvent {
    TouchEventKind kind = TouchEventKind::down;
    int finger_id = 0;
    Vec2 position;
    friend bool operator==(const TouchEvent&, const TouchEvent&) = default;
};

enum class Key { left, right, up, down, space, escape };

}  // namespace platform
