#pragma once
// The state machine an animator runs, shared read-only by every animator that uses it.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace platform {

struct AnimatorState {
    std::string name{};
    std::shared_ptr<const AnimationClip> clip{};  // none: an empty state whose clip has ended at once
    float speed = 1;                              // times the animator's speed; negative counts as 0
};

// Needs a trigger, the clip's end, or both. A transition may lead back to the state it leaves,
// which restarts its clip.
struct AnimatorTransition {
    std::string from{};  // a state's name; empty: from any state
    std::string to{};
    std::string trigger{};     // set on the animator; taking the transition consumes it
    bool at_clip_end = false;  // once the clip has played through (a looping clip's first pass)
};

struct AnimatorController {
    std::vector<AnimatorState> states{};
    // Any-state transitions are tried before the current state's own, each group in list order.
    std::vector<AnimatorTransition> transitions{};
    std::string default_state{};  // empty: the first state
};

}  // namespace platform
