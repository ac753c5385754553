#include "game/presentation/rotate_object.h"

#include <cmath>

#include "platform/object.h"

void Rotate_object::on_frame() {
    const float a = RotateAmount * time().delta * speed;
    // Kept within a turn: an angle that only grows would lose its fractions over a long spin.
    const float turned = object().local_rotation() + (direction == Direction::left ? a : -a);
    object().set_local_rotation(std::fmod(turned, 360.0f));
}
