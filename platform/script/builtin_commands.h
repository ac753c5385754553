#pragma once
// The engine's own script commands:
//   frames N                         run N frames
//   wait S                           run ceil(S / dt) frames of simulated time
//   touch down|move|up X Y [FINGER]  queue a touch (pixels, y up) for the next frame that runs
//   tap X Y                          down, then up at the same point: two frames
//   swipe left|right|up|down         six frames from the screen centre, 200 pixels at 1080 wide
//   press NAME                       a tap at the centre of the active, enabled control named NAME
// Checks use the settings for the frame time and the screen, so that a wait too long for any run or a
// touch off the screen fails before the first frame.

#include "platform/script/command_registry.h"
#include "platform/script/runner.h"

namespace platform::script {

void add_builtin_commands(CommandRegistry& registry, const RunnerSettings& settings);

// The frames a wait of seconds takes at this frame time; nothing when it is out of range.
std::optional<std::int64_t> wait_frames(double seconds, double dt);

}  // namespace platform::script
