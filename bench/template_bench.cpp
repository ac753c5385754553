// Copying object templates and removing the copies: a column of blocks built and cleared at once.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "counters.h"
#include "platform/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCopies = 220;

class Part final : public platform::Behaviour {
  public:
    int frames = 0;

  protected:
    void on_frame() override { ++frames; }
};

// Three levels, like a block: the block, its face and arrow holders, the arrows.
const platform::ObjectTemplate kBlock{
    "block", [](platform::Object& root) {
        platform::Scene& scene = root.scene();
        root.set_tag("Ground");
        root.add<Part>();
        for (const char* name : {"face", "arrows"}) {
            platform::Object& holder = scene.create(name, &root);
            holder.add<Part>();
            for (int i = 0; i < 2; ++i) {
                platform::Object& leaf = scene.create("arrow", &holder);
                leaf.set_local_position({0, 0.5f * static_cast<float>(i), 0});
                leaf.add<Part>();
            }
        }
    }};

// One round: 220 copies, a frame in which they start, their removal, the frame that removes them.
void BM_CopyAndRemoveTemplates(benchmark::State& state) {
    platform::Scene scene;
    platform::Object& column = scene.create("column");
    std::vector<platform::Object*> copies;
    copies.reserve(kCopies);
    const std::uint64_t allocations_before = bench::allocation_count();
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i)
            copies.push_back(
                &scene.instantiate(kBlock, platform::Vec3{0, -1.0f * static_cast<float>(i), 0}, 0, &column));
        scene.step(kFrame);
        for (platform::Object* copy : copies) scene.remove(*copy);
        scene.step(kFrame);
        copies.clear();
    }
    const auto allocations = static_cast<double>(bench::allocation_count() - allocations_before);
    if (scene.object_count() != 1) state.SkipWithError("copies left behind");
    state.counters["objects_per_copy"] = 7;
    state.counters["per_copy"] = bench::time_per(kCopies);
    state.counters["allocs_per_copy"] = bench::per_iteration(allocations / kCopies);
}
BENCHMARK(BM_CopyAndRemoveTemplates)->Unit(benchmark::kMicrosecond);

}  // namespace
