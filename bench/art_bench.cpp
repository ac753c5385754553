// Start-up cost of the game's pictures: every sprite painted for a 1080 x 1920 screen whose camera shows
// 5.5 world units above and below its centre.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "scene/art/background_art.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"
#include "scene/art/hazard_art.h"
#include "scene/art/hud_art.h"

namespace {

using platform::Sprite;

// Times how long the game's sprites take to paint, group by group, panel by panel and all
// together. Small functions gather each group's sprites into a list, and paint_all paints a list
// at a given scale and counts its pixels. The group benchmarks make their sprites before the timed
// loop, so they measure painting alone, while the last one makes them inside it. World art is
// painted at 1920 / 11, about 174.5 pixels per unit, so a sprite 2 units wide comes to about 349
// pixels.
constexpr float kWorldPixelsPerUnit = 1920.0f / 11.0f;
constexpr float kCanvasScale = 1;  // canvas pixels per reference pixel at 1080 wide

std::vector<Sprite> block_sprites() {
    // The sprites are listed by hand, here and in the next three functions: one added to the art
    // struct is not timed until it is added to the list too.
    const scene::BlockArt b = scene::make_block_art();
    return {b.body,         b.chevron_left, b.chevron_right, b.reverse_chevron_left, b.reverse_chevron_right,
            b.reverse_band, b.strip_left,   b.strip_right,   b.reverse_strip_left,   b.reverse_strip_right};
}

std::vector<Sprite> character_sprites() {
    const scene::CharacterArt c = scene::make_character_art();
    return {c.body,      c.face_open, c.face_blink, c.face_fierce, c.face_ouch, c.face_dizzy,
            c.face_dead, c.face_wide, c.tool,       c.star,        c.shadow};
}

std::vector<Sprite> hazard_sprites() {
    const scene::HazardArt h = scene::make_hazard_art();
    return {h.spike, h.glow};
}

std::vector<Sprite> hud_sprites() {
    const scene::HudSprites u = scene::make_hud_sprites();
    return {u.heart_full, u.heart_empty, u.score_backdrop, u.combo_badge};
}

std::int64_t paint_all(const std::vector<Sprite>& sprites, float pixels_per_unit) {
    std::int64_t pixels = 0;
    for (const Sprite& s : sprites) {
        const platform::Image img = s->paint(pixels_per_unit);
        // Widened before the multiplication, so the product is worked out in 64 bits.
        pixels += static_cast<std::int64_t>(img.width) * img.height;
        // Makes the painted buffer count as used; without it the compiler could drop work whose
        // result nobody reads.
        benchmark::DoNotOptimize(img.rgba.data());
    }
    return pixels;
}

template <class Make>
void bench_group(benchmark::State& state, Make make, float pixels_per_unit) {
    const std::vector<Sprite> sprites = make();
    std::int64_t pixels = 0;
    // Assigned, not added up: the counter shows the pixels of one pass, however many iterations
    // the library chooses to run.
    for (auto _ : state) pixels = paint_all(sprites, pixels_per_unit);
    state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_PaintBlocks(benchmark::State& s) {
    bench_group(s, block_sprites, kWorldPixelsPerUnit);
}
void BM_PaintCharacter(benchmark::State& s) {
    bench_group(s, character_sprites, kWorldPixelsPerUnit);
}
void BM_PaintHazards(benchmark::State& s) {
    bench_group(s, hazard_sprites, kWorldPixelsPerUnit);
}
void BM_PaintHud(benchmark::State& s) {
    // The HUD is drawn in canvas pixels, not world units, hence its own scale.
    bench_group(s, hud_sprites, kCanvasScale);
}
void BM_PaintBackgrounds(benchmark::State& s) {
    bench_group(
        s, [] { return scene::make_background_art(); }, kWorldPixelsPerUnit);
}
BENCHMARK(BM_PaintBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintHazards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintHud)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBackgrounds)->Unit(benchmark::kMillisecond);

// One background panel by its place in the descent: they differ in what they carry.
void BM_PaintBackgroundPanel(benchmark::State& state) {
    const std::vector<Sprite> panels = scene::make_background_art();
    // The index is unchecked, so the range registered below must stay within the number of panels.
    const Sprite& panel = panels[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(panel->paint(kWorldPixelsPerUnit));
}
// Both ends are included: eight separate results, for panels 0 to 7.
BENCHMARK(BM_PaintBackgroundPanel)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// Everything a start on a phone paints, including making the sprites.
void BM_PaintEverything(benchmark::State& state) {
    for (auto _ : state) {
        paint_all(block_sprites(), kWorldPixelsPerUnit);
        paint_all(character_sprites(), kWorldPixelsPerUnit);
        paint_all(hazard_sprites(), kWorldPixelsPerUnit);
        paint_all(hud_sprites(), kCanvasScale);
        paint_all(scene::make_background_art(), kWorldPixelsPerUnit);
    }
}
BENCHMARK(BM_PaintEverything)->Unit(benchmark::kMillisecond);

}  // namespace
