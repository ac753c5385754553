// What drawing one frame of a busy scene costs the main thread: the walk of the scene, sorting,
// building the batch and handing it to GL. Needs a display (run it under xvfb-run).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/camera.h"
#include "platform/draw/rect_mask.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/gl/gl.h"
#include "platform/gl/scene_renderer.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/window.h"
#include "platform/shapes/shapes.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "scene/game_scene.h"

namespace {

using namespace platform;

constexpr int kSprites = 300;
constexpr int kUiImages = 30;
constexpr int kLabels = 10;  // of 20 glyphs each
constexpr int kArts = 12;

Sprite slab_art(int index) {
    const Vec2 size{1.0f + 0.1f * static_cast<float>(index % 4), 0.5f};
    const Color colour{0.3f + 0.05f * static_cast<float>(index), 0.5f, 0.8f, 1};
    return std::make_shared<const SpriteArt>(
        SpriteArt{.name = "slab " + std::to_string(index),
                  .size = size,
                  .paint = [size, colour](float pixels_per_unit) {
                      ShapeCanvas canvas(size, pixels_per_unit);
                      const RoundedRect slab{{0.02f, 0.02f}, {size.x - 0.04f, size.y - 0.04f}, 0.12f};
                      canvas.shadow(slab, {.offset = {0, 0.02f}, .blur = 0.05f});
                      canvas.fill(slab, colour);
                      return canvas.take_image();
                  }});
}

struct BusyScene {
    explicit BusyScene(int width, int height) {
        scene.system<Screen>().set_size(width, height);
        Camera& camera = scene.create("Main Camera").add<Camera>();
        camera.min_half_width = 2.8125f;
        std::vector<Sprite> arts;
        for (int i = 0; i < kArts; ++i) arts.push_back(slab_art(i));

        // Columns of parents with two children each; two parents clip their children (scrolling arrows).
        for (int i = 0; i < kSprites / 3; ++i) {
            Object& parent = scene.create("block " + std::to_string(i));
            parent.set_position(
                {-2.5f + 0.5f * static_cast<float>(i % 10), -4.5f + 0.9f * static_cast<float>(i / 10), 0});
            parent.add<SpriteRenderer>(arts[static_cast<std::size_t>(i % kArts)]).sorting_layer = i % 3;
            if (i % 50 == 7) parent.add<RectMask>().size = {1, 0.5f};
            for (int c = 0; c < 2; ++c) {
                Object& child = scene.create("arrow", &parent);
                child.set_local_position({0.2f * static_cast<float>(c), 0.1f, 0});
                child.set_local_rotation(15.0f * static_cast<float>(c));
                SpriteRenderer& sprite =
                    child.add<SpriteRenderer>(arts[static_cast<std::size_t>((i + c + 1) % kArts)]);
                sprite.sorting_layer = i % 3;
                sprite.order = 1;
                sprite.color = {1, 1, 1, 0.8f};
            }
        }

        const Sprite button_art = slab_art(3);
        for (int i = 0; i < kUiImages; ++i) {
            UiRect& rect = scene.create("panel " + std::to_string(i)).add<UiRect>();
            rect.position = {-450 + 150.0f * static_cast<float>(i % 7),
                             -800 + 250.0f * static_cast<float>(i / 7)};
            rect.size = {130, 130};
            UiImage& image = rect.object().add<UiImage>();
            if (i % 2 == 0) image.sprite = button_art;
            if (i % 6 == 1) image.fill_method = FillMethod::radial, image.fill_amount = 0.6f;
            if (i % 6 == 3) image.fill_method = FillMethod::horizontal, image.fill_amount = 0.4f;
        }
        for (int i = 0; i < kLabels; ++i) {
            UiRect& rect = scene.create("label " + std::to_string(i)).add<UiRect>();
            rect.position = {0, 900 - 90.0f * static_cast<float>(i)};
            rect.size = {1000, 80};
            UiText& text = rect.object().add<UiText>("SCORE:0123456789ABCD");  // 20 glyphs
            text.size = i % 2 == 0 ? 60.0f : 44.0f;
            text.font = i % 3 == 0 ? FontRole::title : FontRole::label;
        }
    }

    Scene scene;
};

void BM_DrawBusyFrame(benchmark::State& state) {
    std::string error;
    auto window = sdl::Window::open(
        {.title = "frame bench", .width = 540, .height = 960, .resizable = false, .vsync = false}, error);
    if (!window) return state.SkipWithError(("no window: " + error).c_str());
    auto renderer = gl::Renderer::create(error);
    auto fonts = sdl::load_fonts(BLOCKFALL_TEST_FONT_DIR, error);
    if (!renderer || !fonts) return state.SkipWithError(error.c_str());
    gl::SceneRenderer drawing(*renderer, std::move(*fonts));
    BusyScene busy(window->drawable_size().width, window->drawable_size().height);
    drawing.draw(busy.scene);  // paints sprites and bakes glyphs once, outside the timing
    window->swap();
    const std::uint64_t paints = drawing.sprites().paints();

    // Also the engine's own share: with a software GL (Xvfb has llvmpipe) the driver shades every vertex
    // on this thread when the batch is handed over, work a GPU does.
    double recording = 0;
    std::uint64_t allocations = 0, driver_allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocation_count();
        const auto start = std::chrono::steady_clock::now();
        drawing.record(busy.scene);
        recording += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::uint64_t recorded = bench::allocation_count();
        drawing.submit();
        allocations += recorded - before;
        driver_allocations += bench::allocation_count() - recorded;
        state.PauseTiming();
        // The rasteriser's threads finish the frame outside the timing: this is the main thread's cost.
        glFinish();
        window->swap();
        state.ResumeTiming();
    }
    // Ours while recording the frame; the GL driver's while it takes the batch.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["submit_allocs"] =
        benchmark::Counter(static_cast<double>(driver_allocations), benchmark::Counter::kAvgIterations);
    state.counters["engine_us"] = benchmark::Counter(recording * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = drawing.draw_calls();
    state.counters["repaints"] = static_cast<double>(drawing.sprites().paints() - paints);
    state.counters["atlas_textures"] = static_cast<double>(drawing.atlas().texture_count());
}
BENCHMARK(BM_DrawBusyFrame)->Unit(benchmark::kMicrosecond);

// The block catalogue of the real game, open over the menu with every live specimen drawn in its row:
// its rotating arrows scroll and its tap counts show. Goal: 1 ms of the main thread's time a frame.
void BM_DrawCatalogueFrame(benchmark::State& state) {
    std::string error;
    auto window = sdl::Window::open(
        {.title = "catalogue bench", .width = 540, .height = 960, .resizable = false, .vsync = false}, error);
    if (!window) return state.SkipWithError(("no window: " + error).c_str());
    auto renderer = gl::Renderer::create(error);
    auto fonts = sdl::load_fonts(BLOCKFALL_TEST_FONT_DIR, error);
    if (!renderer || !fonts) return state.SkipWithError(error.c_str());
    gl::SceneRenderer drawing(*renderer, std::move(*fonts));
    Scene scene;
    scene.system<Screen>().set_size(window->drawable_size().width, window->drawable_size().height);
    scene::GameScene game = scene::build_game_scene(scene);
    constexpr float kFrame = 1.0f / 60;
    scene.step(kFrame);
    game.items.catalogue->Open();
    for (int i = 0; i < 30; ++i) scene.step(kFrame);  // the rows are built and the specimens tick
    drawing.draw(scene);
    window->swap();

    double recording = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.step(kFrame);  // the specimens' own behaviours, outside the drawing's cost
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        drawing.record(scene);
        recording += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        drawing.submit();
        state.PauseTiming();
        glFinish();
        window->swap();
        state.ResumeTiming();
    }
    state.counters["engine_us"] = benchmark::Counter(recording * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = drawing.draw_calls();
}
BENCHMARK(BM_DrawCatalogueFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
