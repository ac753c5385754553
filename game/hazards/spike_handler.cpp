/*
 * Moves the spike by two means: a steady descent each frame while move is set, and timed glides
 * for pushes and the way home. A glide writes absolute positions worked out from its own start, so
 * descent made between its steps is overwritten. Activation picks the speed from the saved
 * difficulty, and on_start records the resting point that pushes and resets measure against.
 */
#include "game/hazards/spike_handler.h"

#include <algorithm>

#include "game/instance.h"
#include "game/persistence/save_system.h"
#include "platform/object.h"

void Spike_Handler::on_created() {
    publishInstance(instance, *this);
}

void Spike_Handler::on_removed() {
    withdrawInstance(instance, *this);
}

void Spike_Handler::on_activated() {
    Save_system* save = Save_system::instance.get();
    if (!save) return;
    switch (save->LoadDifficulty()) {
        case Save_system::DifficultyLevel::Easy:
            Speed = 0.1f;
            break;
        case Save_system::DifficultyLevel::Normal:
            Speed = 0.125f;
            break;
        case Save_system::DifficultyLevel::Hard:
            Speed = 0.15f;
            break;
        case Save_system::DifficultyLevel::Impossible:
            Speed = 0.2f;
            break;
    }
}

void Spike_Handler::on_start() {
    OriginalPosition = object().local_position();
}

void Spike_Handler::on_frame() {
    if (!move) return;
    platform::Vec3 position = object().position();
    position.y -= Speed * time().delta;
    object().set_position(position);
}

void Spike_Handler::SpikeBounceBack() {
    platform::Vec3 position = object().local_position();
    // With a resting height of 3 and a push of 0.05, a spike at 2.9 glides to 2.95, while one at
    // 2.96 stays put, since 3.01 would pass the resting point.
    if (position.y + BounceDistant < OriginalPosition.y)
        start_routine(LerpPosition({position.x, position.y + BounceDistant, position.z}, BounceTime));
}

void Spike_Handler::ResetSpikeToOrigin(bool withLerp) {
    if (withLerp) {
        start_routine(LerpPosition(OriginalPosition, BounceTime));
        return;
    }
    move = true;
    ++glideGeneration;
    object().set_local_position(OriginalPosition);
}

void Spike_Handler::HideSpike() {
    object().set_active(false);
    ResetSpikeToOrigin(false);
}

platform::Routine Spike_Handler::LerpPosition(platform::Vec3 targetPosition, float duration) {
    float elapsed = 0;
    const platform::Vec3 startPosition = object().local_position();
    const unsigned generation = glideGeneration;
    // A duration of zero or less skips the loop, and with it the division, and the spike lands on
    // the target at once.
    while (elapsed < duration) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        object().set_local_position(startPosition + (targetPosition - startPosition) * t);
        elapsed += time().delta;
        co_await platform::next_frame();
        if (generation != glideGeneration) co_return;
    }
    // The loop ends without writing the full distance, so this line puts the spike exactly on the
    // target.
    object().set_local_position(targetPosition);
}
