// Many timed routines at once: what the routine phase costs per routine, and proof that a routine
// that waits allocates nothing from one frame to the next.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "counters.h"
#include "platform/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRoutines = 10000;
constexpr int kOwners = 100;  // routines spread over objects, as in a scene

enum class Pattern { never_due, every_frame, every_few_frames, real_time };

class Runner final : public platform::Behaviour {
  public:
    long resumes = 0;
    void launch(Pattern pattern) { start_routine(Loop(pattern)); }

  private:
    platform::Routine Loop(Pattern pattern) {
        for (;;) {
            switch (pattern) {
                case Pattern::never_due:
                    co_await platform::wait_seconds(1e6f);
                    break;
                case Pattern::every_frame:
                    co_await platform::next_frame();
                    break;
                case Pattern::every_few_frames:
                    co_await platform::wait_seconds(0.05f);
                    break;
                case Pattern::real_time:
                    co_await platform::wait_real_seconds(0.05f);
                    break;
            }
            ++resumes;
        }
    }
};

void BM_Routines(benchmark::State& state, Pattern pattern) {
    platform::Scene scene;
    std::vector<Runner*> runners;
    for (int i = 0; i < kOwners; ++i) runners.push_back(&scene.create("owner").add<Runner>());
    for (int i = 0; i < kRoutines; ++i) runners[static_cast<std::size_t>(i % kOwners)]->launch(pattern);
    // A few frames first so that every buffer the phase uses has reached its size.
    for (int i = 0; i < 10; ++i) scene.step(kFrame);

    long resumes_before = 0;
    for (Runner* r : runners) resumes_before += r->resumes;
    const std::uint64_t allocations_before = bench::allocation_count();
    for (auto _ : state) scene.step(kFrame);
    const auto allocations = static_cast<double>(bench::allocation_count() - allocations_before);
    long resumes = -resumes_before;
    for (Runner* r : runners) resumes += r->resumes;

    if (scene.routines().running() != static_cast<std::size_t>(kRoutines))
        state.SkipWithError("routines ended");
    state.counters["per_routine"] = bench::time_per(kRoutines);
    state.counters["resumes_per_frame"] = bench::per_iteration(static_cast<double>(resumes));
    state.counters["allocs_per_frame"] = bench::per_iteration(allocations);
}
BENCHMARK_CAPTURE(BM_Routines, waiting, Pattern::never_due);
BENCHMARK_CAPTURE(BM_Routines, resuming_every_frame, Pattern::every_frame);
BENCHMARK_CAPTURE(BM_Routines, scaled_wait_0_05s, Pattern::every_few_frames);
BENCHMARK_CAPTURE(BM_Routines, real_wait_0_05s, Pattern::real_time);

}  // namespace
