// What a frame of the real game costs headless while the bot plays on the hardest level: the whole
// scene, physics, animation, routines and the trace's formatting (written to nowhere). Goal: 30 us.

#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>

#include "alloc_counter.h"
#include "counters.h"
#include "harness/script_commands.h"
#include "platform/scene.h"
#include "platform/script/runner.h"
#include "platform/script/script.h"
#include "platform/script/scripted_run.h"
#include "scene/game_scene.h"

namespace {

constexpr const char* kBotScript = "press Btn_Play\nbot 200\n";
// The items in play: double score from the first block on, then a boost run, then the bot again.
constexpr const char* kItemsScript =
    "press Btn_Play\npress Cookies\nbot 10\npress Booster\nwait 8\nbot 180\n";

// One headless run of a script on Impossible from the main menu, as the executable would play it; the items
// script has a score booster and a boost starter in stock.
class BotRun {
  public:
    explicit BotRun(const char* script = kBotScript)
        : run_(platform::script::parse_script(script, "bench"), {}, {},
               {harness::add_game_commands, [script](platform::Scene& scene) {
                    scene.prefs().set_int("DIFFICULTY", 3);
                    if (script == kItemsScript) {
                        scene.prefs().set_int("ScoreBooster", 1);
                        scene.prefs().set_int("BoostStarter", 1);
                    }
                    scene::build_game_scene(scene);
                }}) {
        run_.start(1, {}, nowhere_);
    }
    bool step() { return run_.runner().step(); }

  private:
    std::ostream nowhere_{nullptr};
    platform::script::ScriptedRun run_;
};

void RunFrames(benchmark::State& state, const char* script) {
    auto run = std::make_unique<BotRun>(script);
    std::uint64_t runs = 1, rebuild_allocations = 0;
    const std::uint64_t allocations_before = bench::allocation_count();
    for (auto _ : state) {
        if (!run->step()) {
            // The bot has played its 200 blocks: a fresh run, off the clock and out of the count.
            state.PauseTiming();
            const std::uint64_t before = bench::allocation_count();
            run = std::make_unique<BotRun>(script);
            rebuild_allocations += bench::allocation_count() - before;
            ++runs;
            state.ResumeTiming();
            run->step();
        }
    }
    const auto allocations = bench::allocation_count() - allocations_before - rebuild_allocations;
    state.counters["allocs_per_frame"] = bench::per_iteration(static_cast<double>(allocations));
    state.counters["runs"] = static_cast<double>(runs);
}

void BM_GameFrameWithTheBotOnImpossible(benchmark::State& state) {
    RunFrames(state, kBotScript);
}
BENCHMARK(BM_GameFrameWithTheBotOnImpossible)->Unit(benchmark::kMicrosecond);

void BM_GameFrameWithDoubleScoreAndABoostRun(benchmark::State& state) {
    RunFrames(state, kItemsScript);
}
BENCHMARK(BM_GameFrameWithDoubleScoreAndABoostRun)->Unit(benchmark::kMicrosecond);

}  // namespace
