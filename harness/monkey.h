#pragma once
// A monkey for scripts: random events on whatever is shown, through the real touch path only (taps
// anywhere and on the shown controls, swipes, two-finger touches, long holds, focus out and in) and
// frames of random length, with the game's invariants checked after every frame. The first one broken
// is logged as an error line and ends the run.

#include <cstdint>

namespace platform::script {
class Runner;
}

namespace harness {

struct MonkeyGoal {
    int events = 0;
    std::uint64_t seed = 1;  // of the monkey's own draws; the game keeps its seed
};

// Plans the monkey's frames on the runner; when all events are done it writes one trace line:
//   monkey: {"events":N,"frames":F}
void run_monkey(platform::script::Runner& runner, MonkeyGoal goal);

}  // namespace harness
