// Start-up cost of the game's sounds: every effect and the music loop synthesised from scratch.

#include <benchmark/benchmark.h>

#include "scene/sounds/music.h"
#include "scene/sounds/sound_effects.h"

namespace {

void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scene::make_sound_effects());
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_RenderMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(scene::make_music());
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

void BM_AllSoundsAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene::make_sound_effects());
        benchmark::DoNotOptimize(scene::make_music());
    }
}
BENCHMARK(BM_AllSoundsAtStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
