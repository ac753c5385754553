/*
 * StartFollow fixes the offset that each following late frame adds to the character's position;
 * Reset returns the rig but leaves that offset.
 */
#include "game/presentation/camera_follow.h"

namespace {
constexpr float kLowestRigY = -127.3f;  // world y at which the rig stops following
}

void CameraFollow::on_start() {
    OriginalPosition = object().position();
}

void CameraFollow::on_late_frame() {
    // Tested before the move, so the last step may end below the limit.
    if (!CanFollow || object().position().y <= kLowestRigY) return;
    if (const platform::Object* character = Charactor.get())
        object().set_position(character->position() + Offset);
}

void CameraFollow::StartFollow() {
    if (const platform::Object* character = Charactor.get())
        Offset = object().position() - character->position();
    CanFollow = true;
}

void CameraFollow::Reset() {
    object().set_position(OriginalPosition);
    CanFollow = true;
}
