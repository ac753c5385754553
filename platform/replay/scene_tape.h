#pragma once
// What a replay takes from a scene and gives back to one: a frame's time and input as the frame begins
// (from Scene::on_frame_begin, before the input is taken), the clock, and the frame as a host delivers it.

#include <vector>

#include "platform/host.h"
#include "platform/replay/replay.h"

namespace platform {
class Scene;
}

namespace platform::replay {

// The frame beginning now. focus_wanted: the focus the frame before began with; updated.
Frame frame_now(Scene& scene, bool& focus_wanted);
// As the frame begins: the fingers down, and the touches the last frame held over for this one.
std::vector<TouchEvent> fingers_down(Scene& scene);
std::vector<TouchEvent> held_over(Scene& scene);

Clock read_clock(Scene& scene);
void restore_clock(Scene& scene, const Clock& clock);

// The frame's input as a host delivers it, after `first` (the touches held over into a first frame).
void host_events(const Frame& frame, const std::vector<TouchEvent>& first, HostEvents& out);

}  // namespace platform::replay
