#pragma once
// A soak for scripts: whole runs one after another in one process, through the touch path (play,
// a few strikes, death, the result dialog, then play again or the main menu and play), with the
// scene's objects, routines, delayed calls and the peak resident memory taken after the tenth run and
// after the last. Any of them higher at the end is an error line: something a run leaves behind.

#include <cstdint>

namespace platform::script {
class Runner;
}

namespace harness {

struct SoakGoal {
    int runs = 0;
    std::uint64_t seed = 1;  // of the soak's own draws; the game keeps its seed
};

// Plans the soak's frames on the runner; when all runs are done it writes one trace line:
//   soak: {"runs":N,"first":{FIGURES},"last":{FIGURES}}
// FIGURES: objects, routines, delayedCalls, peakKiB; "first" after run 10 (or the last, if fewer).
void run_soak(platform::script::Runner& runner, SoakGoal goal);

}  // namespace harness
