// What the best-run marker and its celebration add to a frame: the flow's whole run on the hardest
// level, once with no best to mark and once with a best of 100 blocks, whose pennant stands in the
// column and whose fanfare and badge come halfway through the bot's 200 blocks. Compare the two.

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

constexpr const char* kRun = "press Btn_Play\nbot 200\nwait 70\npress Btn_MainMenu\nframes 10\n";

class MarkedRun {
  public:
    explicit MarkedRun(int best_blocks)
        : run_(platform::script::parse_script(kRun, "bench"), {}, {},
               {harness::add_game_commands, [best_blocks](platform::Scene& scene) {
                    scene.prefs().set_int("DIFFICULTY", 3);
                    if (best_blocks > 0) scene.prefs().set_int("BestBlocks_Impossible", best_blocks);
                    scene::build_game_scene(scene);
                }}) {
        run_.start(1, {}, nowhere_);
    }
    bool step() { return run_.runner().step(); }

  private:
    std::ostream nowhere_{nullptr};
    platform::script::ScriptedRun run_;
};

void BM_WholeRunWithABestToPass(benchmark::State& state) {
    const int best = static_cast<int>(state.range(0));
    auto run = std::make_unique<MarkedRun>(best);
    std::uint64_t rebuild_allocations = 0;
    const std::uint64_t allocations_before = bench::allocation_count();
    for (auto _ : state) {
        if (!run->step()) {
            state.PauseTiming();
            const std::uint64_t before = bench::allocation_count();
            run = std::make_unique<MarkedRun>(best);
            rebuild_allocations += bench::allocation_count() - before;
            state.ResumeTiming();
            run->step();
        }
    }
    const auto allocations = bench::allocation_count() - allocations_before - rebuild_allocations;
    state.counters["allocs_per_frame"] = bench::per_iteration(static_cast<double>(allocations));
}
BENCHMARK(BM_WholeRunWithABestToPass)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
