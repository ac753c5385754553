// What a frame of the real game costs headless over a whole run from the main menu and back: the bot's
// 200 blocks on the hardest level, the spike's catches, the result dialog's count-up with a tick sound
// per step, and the way out to the menu. Goal: 30 us per frame, the count-up's frames included.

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

// The idle minute after the bot lets the spike end the run; the result has counted up well before it.
constexpr const char* kWholeRun = "press Btn_Play\nbot 200\nwait 70\npress Btn_MainMenu\nframes 10\n";

class WholeRun {
  public:
    explicit WholeRun(const char* script)
        : run_(platform::script::parse_script(script, "bench"), {}, {},
               {harness::add_game_commands, [this](platform::Scene& scene) {
                    scene.prefs().set_int("DIFFICULTY", 3);
                    parts = scene::build_game_scene(scene);
                }}) {
        run_.start(1, {}, nowhere_);
    }
    bool step() { return run_.runner().step(); }
    scene::GameScene parts;

  private:
    std::ostream nowhere_{nullptr};
    platform::script::ScriptedRun run_;
};

void BM_WholeRunFromTheMenuAndBack(benchmark::State& state) {
    auto run = std::make_unique<WholeRun>(kWholeRun);
    std::uint64_t runs = 1, rebuild_allocations = 0;
    const std::uint64_t allocations_before = bench::allocation_count();
    for (auto _ : state) {
        if (!run->step()) {
            state.PauseTiming();
            const std::uint64_t before = bench::allocation_count();
            run = std::make_unique<WholeRun>(kWholeRun);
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
BENCHMARK(BM_WholeRunFromTheMenuAndBack)->Unit(benchmark::kMicrosecond);

// Only the result dialog's frames: a large score counted up again and again (each opening off the clock).
void BM_ResultCountUpFrame(benchmark::State& state) {
    WholeRun run("press Btn_Play\nframes 100000000\n");
    for (int i = 0; i < 5; ++i) run.step();
    GameManager& manager = *run.parts.flow.manager;
    const TotalScore_Dialog& result = *run.parts.flow.result;
    const auto open = [&] {
        manager.HideTotalScore();
        run.parts.score->Score = 98765432;
        run.parts.score->MaxCombo = 99;
        manager.ShowTotalScore();
    };
    open();
    std::uint64_t openings = 1;
    for (auto _ : state) {
        if (result.Btn_DoubleMoney->active_self()) {
            state.PauseTiming();
            open();
            ++openings;
            state.ResumeTiming();
        }
        run.step();
    }
    state.counters["openings"] = static_cast<double>(openings);
}
BENCHMARK(BM_ResultCountUpFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
