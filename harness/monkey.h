#pragma once
// A monkey for scripts: random events on whatever is shown, through the real touch path only (taps
// anywhere and on the shown controls, swipes, two-finger touches, long holds, focus out and in) and
// frames of random length, with the game's invariants checked after every frame. Its events are
// weighted by the screen, so that from the menu it plays whole runs to their result and back. The first
// invariant broken is logged as an error line with the events before it, a script that replays the
// failure is written, and the run ends.

#include <cstdint>
#include <filesystem>

namespace platform::script {
class Runner;
}

namespace harness {

struct MonkeyGoal {
    int events = 0;
    std::uint64_t seed = 1;  // of the monkey's own draws; the game keeps its seed
    // Where a failure's replay script goes; empty: blockfall-monkey-SEED.txt in the temporary folder.
    std::filesystem::path replay;
};

// Plans the monkey's frames on the runner; when all events are done it writes two trace lines:
//   monkey: {"events":N,"frames":F}
//   coverage: {"frames":{SCREEN:F,...},"runsFinished":N,"resultsShown":N,"coinsCredited":N}
// with every screen the dump names in "frames", reached or not.
// line: the monkey's own line in the runner's script; a replay starts with the lines before it.
void run_monkey(platform::script::Runner& runner, MonkeyGoal goal, int line);

}  // namespace harness
