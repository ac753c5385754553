#pragma once
// A flawless player for scripts and benchmarks. It plays through the real touch path only: touches
// queued for the gesture detector, never a game operation called. It puts a finger down at the centre
// of the screen once the detector listens, and as soon as a strike can start it swipes the way the
// block under the character takes, lifting the finger well past the swipe so no tap follows.

namespace platform::script {
class Runner;
}

namespace scene {

struct BotGoal {
    int blocks = 0;            // more blocks to knock out
    double max_seconds = 120;  // of simulated time
};

// Plans the bot's frames on the runner; when it stops it writes one trace line:
//   bot: {"knockedOut":N,"seconds":S,"ended":"blocks"|"death"|"time"|"stuck"}
// "stuck": the block under the character takes no strike the bot knows.
void run_bot(platform::script::Runner& runner, BotGoal goal);

}  // namespace scene
