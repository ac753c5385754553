#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"

namespace platform {

void AnimationSystem::add(Animator& animator) {
    animators_.push_back(handle_of(animator));
}

void AnimationSystem::animation_phase(float seconds) {
    std::erase_if(animators_, [](const Handle<Animator>& a) { return !a; });
    if (seconds <= 0) return;
    // Animators created by an event start with the next frame; index loop as the list may grow.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i].get(); a && a->live()) a->advance(seconds);
}

}  // namespace platform
