// What the engine costs per behaviour in a frame: start checks, physics, frame and late ticks.
// The behaviours do next to nothing, so the time is the frame loop's own.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "counters.h"
#include "platform/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Ticker final : public platform::Behaviour {
  public:
    int ticks = 0;

  protected:
    void on_physics_tick() override { ++ticks; }
    void on_frame() override { ++ticks; }
    void on_late_frame() override { ++ticks; }
};

void BM_FrameWithActiveBehaviours(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    platform::Scene scene;
    for (int i = 0; i < count; ++i) scene.create("ticker").add<Ticker>();
    scene.step(kFrame);  // start hooks out of the way

    const std::uint64_t allocations_before = bench::allocation_count();
    for (auto _ : state) scene.step(kFrame);
    const auto allocations = static_cast<double>(bench::allocation_count() - allocations_before);

    if (count > 0) state.counters["per_behaviour"] = bench::time_per(count);
    state.counters["allocs_per_frame"] = bench::per_iteration(allocations);
}
// 0: the frame's fixed cost. At 60 frames a second five frames in six run one physics tick.
BENCHMARK(BM_FrameWithActiveBehaviours)->Arg(0)->Arg(1000);

// Half the behaviours sit on inactive objects or are disabled: they must cost next to nothing.
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    platform::Scene scene;
    for (int i = 0; i < 1000; ++i) {
        platform::Object& o = scene.create("ticker");
        auto& t = o.add<Ticker>();
        if (i % 4 == 1) o.set_active(false);
        if (i % 4 == 3) t.set_enabled(false);
    }
    scene.step(kFrame);
    for (auto _ : state) scene.step(kFrame);
    state.counters["per_behaviour"] = bench::time_per(1000);
}
BENCHMARK(BM_FrameWithIdleBehaviours);

}  // namespace
