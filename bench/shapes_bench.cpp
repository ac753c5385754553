// Start-up cost of drawing the game's art: block slabs with shadows, bevels and chevrons at 3x.

#include <benchmark/benchmark.h>

#include "platform/shapes/shapes.h"

namespace {

using platform::Chevron;
using platform::Color;
using platform::Paint;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Vec2;

constexpr float kScale = 3;
constexpr Vec2 kSlab{200, 64};
constexpr float kMargin = 12;  // room for the shadow

// One block sprite as the scene draws it: base lip, shadow, gradient face, two bevel rims, chevron.
void draw_slab(ShapeCanvas& canvas, bool striped) {
    // The canvas is 88 units high, so half the margin above leaves 18 below the slab, room for the
    // shadow's offset of 5 plus its blur of 12.
    const Vec2 pos{kMargin, kMargin * 0.5f};
    // The face is 58 units high and the lip sits 6 lower, so together they span the slab's 64 and
    // the lip shows as a strip under the face.
    const RoundedRect face{pos, {kSlab.x, kSlab.y - 6}, 12};
    const RoundedRect lip{{pos.x, pos.y + 6}, {kSlab.x, kSlab.y - 6}, 12};
    canvas.shadow(lip, {.offset = {0, 5}, .blur = 12, .color = {0.1f, 0.1f, 0.3f, 0.35f}});
    canvas.fill(lip, Color{0.85f, 0.28f, 0.25f, 1});
    canvas.fill(face, Paint::linear(pos, pos + Vec2{0, kSlab.y}, {1, 0.55f, 0.48f, 1}, {1, 0.42f, 0.36f, 1}));
    if (striped) {
        canvas.with_clip(face, [&] {
            // Each stripe leans right by the slab's height, so the first starts 64 units left of
            // the slab for its top edge to begin at the left side. Here x runs from -52 to 188,
            // which makes 11 stripes, and the clip cuts off what overhangs the face.
            for (float x = pos.x - kSlab.y; x < pos.x + kSlab.x; x += 24)
                canvas.fill(platform::Polygon{{{x, pos.y + kSlab.y},
                                               {x + 12, pos.y + kSlab.y},
                                               {x + 12 + kSlab.y, pos.y},
                                               {x + kSlab.y, pos.y}}},
                            Color{0.23f, 0.18f, 0.36f, 0.85f});
        });
    }
    // The rims come after the stripes so that they tint those too: the white one, offset down,
    // lights the top edge, and the darker one, offset up, shades the bottom.
    canvas.inner_shadow(face, {.offset = {0, 2.5f}, .blur = 2, .color = {1, 1, 1, 0.45f}});
    canvas.inner_shadow(face, {.offset = {0, -2}, .blur = 3, .color = {0.85f, 0.28f, 0.25f, 0.35f}});
    // 0.45 of the slab's height is 28.8 units, almost the middle of the 58-unit face rather than
    // of the face and lip together.
    const Chevron chevron{pos + Vec2{kSlab.x * 0.5f, kSlab.y * 0.45f}, 22, 36, 8, {1, 0}};
    canvas.shadow(chevron, {.offset = {0, 2}, .blur = 3, .color = {0.5f, 0.1f, 0.1f, 0.55f}});
    canvas.fill(chevron, Color{1, 1, 1, 1});
}

void BM_TwentyBlockSlabs(benchmark::State& state) {
    const bool striped = state.range(0) != 0;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            ShapeCanvas canvas({kSlab.x + 2 * kMargin, kSlab.y + 2 * kMargin}, kScale);
            draw_slab(canvas, striped);
            pixels += static_cast<std::int64_t>(canvas.image().width) * canvas.image().height;
            benchmark::DoNotOptimize(canvas.image().rgba.data());
        }
    }
    // Dividing by the iterations turns the running total into the pixels of one batch of 20 slabs.
    state.counters["sprite_px"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwentyBlockSlabs)->Arg(0)->Arg(1)->ArgName("striped")->Unit(benchmark::kMillisecond);

// The canvas is made inside the timed loop, so each figure below includes its set-up as well as
// the one drawing call.
template <class Draw>
void bench_one(benchmark::State& state, Draw draw) {
    for (auto _ : state) {
        ShapeCanvas canvas({kSlab.x + 2 * kMargin, kSlab.y + 2 * kMargin}, kScale);
        draw(canvas);
        benchmark::DoNotOptimize(canvas.image().rgba.data());
    }
}

// Takes the slab's full 64 units with equal margins all round, unlike the shorter face in
// draw_slab.
const RoundedRect kFace{{kMargin, kMargin}, kSlab, 12};

void BM_SlabSolidFill(benchmark::State& state) {
    bench_one(state, [](ShapeCanvas& c) { c.fill(kFace, Color{1, 0.4f, 0.3f, 1}); });
}
BENCHMARK(BM_SlabSolidFill)->Unit(benchmark::kMicrosecond);

void BM_SlabGradientFill(benchmark::State& state) {
    bench_one(state, [](ShapeCanvas& c) {
        c.fill(kFace,
               Paint::linear({0, kMargin}, {0, kMargin + kSlab.y}, {1, 0.6f, 0.5f, 1}, {1, 0.4f, 0.3f, 1}));
    });
}
BENCHMARK(BM_SlabGradientFill)->Unit(benchmark::kMicrosecond);

void BM_SlabShadow(benchmark::State& state) {
    bench_one(state, [](ShapeCanvas& c) { c.shadow(kFace, {.offset = {0, 5}, .blur = 12}); });
}
BENCHMARK(BM_SlabShadow)->Unit(benchmark::kMicrosecond);

void BM_SlabInnerShadow(benchmark::State& state) {
    bench_one(state, [](ShapeCanvas& c) { c.inner_shadow(kFace, {.offset = {0, 2.5f}, .blur = 2}); });
}
BENCHMARK(BM_SlabInnerShadow)->Unit(benchmark::kMicrosecond);

}  // namespace
