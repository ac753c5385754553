#pragma once
// A flawless player for scripts and benchmarks. It plays through the real touch path only: touches
// queued for the gesture detector, never a game operation called. It puts a finger down at the centre
// of the screen once the detector listens, and as soon as a strike can start it strikes a knife in reach
// with the swipe its arrow asks for, or else gives the block under the character the strike it takes
// next (taps, a first strike, a lighting strike, the final one), lifting the finger well past a swipe
// so no tap follows.

namespace platform::script {
class Runner;
}

namespace harness {

struct BotGoal {
    int blocks = 0;            // more blocks to knock out
    double max_seconds = 240;  // of simulated time
};

// Plans the bot's frames on the runner; when it stops it writes one trace line:
//   bot: {"knockedOut":N,"seconds":S,"ended":"blocks"|"death"|"time"|"stuck"}
// "stuck": the block under the character takes no strike at all.
void run_bot(platform::script::Runner& runner, BotGoal goal);

}  // namespace harness
