#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"

namespace platform {

void AnimationSystem::animation_phase(float seconds, float real_seconds) {
    // Animators created by an event start with the next frame; index loop as the list may grow.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator& animator = *animators_[i];
        const float step = animator.unscaled_time ? real_seconds : seconds;
        if (step > 0 && animator.live()) animator.advance(step);
    }
}

}  // namespace platform
