/*
 * Schedules its own object's removal once, at start, with the delay.
 */
#include "game/presentation/particle_destroy.h"

#include "platform/scene.h"

void ParticleDestroy::on_start() {
    scene().remove(object(), DestroyDelay);
}
