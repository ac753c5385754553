/*
 * Each frame either offsets the object from the rest position taken at activation or puts it back
 * there.
 */
#include "game/presentation/camera_shake.h"

#include "game/comfort/comfort_settings.h"
#include "platform/scene.h"

void CameraShake::on_created() {
    if (!camTransform) camTransform = object().handle();
}

void CameraShake::on_activated() {
    if (const platform::Object* shaken = camTransform.get()) originalPos = shaken->local_position();
}

void CameraShake::on_frame() {
    platform::Object* shaken = camTransform.get();
    if (!shaken) return;
    if (reducedMotion()) shakeDuration = 0;
    if (shakeDuration > 0) {
        // Measured from the rest position, not the current one, so jolts never add up to a drift.
        shaken->set_local_position(originalPos + jolts_.inside_unit_sphere() * shakeAmount);
        shakeDuration -= time().delta * decreaseFactor;
    } else {
        shakeDuration = 0;
        shaken->set_local_position(originalPos);
    }
}
