#pragma once
// The state machines of the tap and twice blocks, driven by the triggers their behaviours fire.
//   tap:   "Next" bounces the count badge; "Activate" pops it away and lights the chevron (the clip's
//          event calls ChangeColor).
//   twice: "Next" dims the first chevron and bounces the final one, which its behaviour lights.

#include <memory>

#include "platform/animation/animator_controller.h"

namespace scene {

std::shared_ptr<const platform::AnimatorController> make_tap_block_controller();
std::shared_ptr<const platform::AnimatorController> make_twice_block_controller();

}  // namespace scene
