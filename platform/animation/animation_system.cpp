#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"

namespace platform {

void AnimationSystem::attach(Animator& animator) { animators_.push_back(&animator); }

void AnimationSystem::detach(Animator& animator) { std::erase(animators_, &animator); }

void AnimationSystem::animation_phase(float seconds) {
    if (seconds <= 0) return;
    // Animators created by an event start with the next frame; index loop as the list may grow.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (animators_[i]->live()) animators_[i]->advance(seconds);
}

}  // namespace platform
