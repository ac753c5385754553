// The drawing's costs that CI holds to the budgets in bench/budgets: plays a script (a second on the
// menu, then the bot through 40 blocks on the hardest level unless told otherwise) on a screen of the
// given pixel size, drawing every frame through GL as the game does, and prints, one "key value" a
// line, the frames run, the most and the mean GL draw calls a frame took, and the pictures painted and
// glyph atlases baked (also those after the first frame, and after the first second). Instructions are
// counted by running it under callgrind with collection inside platform::gl::SceneRenderer::record
// (scripts/test-budgets does both). Needs a display or SDL_VIDEODRIVER=offscreen.
//
// usage: draw_budget [--size WxH] [--script FILE] [--difficulty 0..3] [--seed N]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "../run_options.h"
#include "harness/script_commands.h"
#include "platform/backend_rules.h"
#include "platform/gl/renderer.h"
#include "platform/gl/scene_renderer.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script/scripted_run.h"
#include "platform/sdl/font_files.h"
#include "platform/sdl/window.h"
#include "scene/game_scene.h"

namespace {

struct Options : bench::RunOptions {
    int width = 1080, height = 1920;
};

bool parse(int argc, char** argv, Options& options) {
    // A second on the menu first, as a player takes at least: what a run shows is made meanwhile.
    options.script = "wait 1\npress Btn_Play\nbot 40\n";
    options.script_name = "wait 1, press Btn_Play, bot 40";
    return bench::parse_run_options(
        argc, argv, "draw_budget", options, [&](std::string_view flag, const std::string& value) {
            return flag == "--size" &&
                   std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height) == 2 &&
                   options.width > 0 && options.height > 0;
        });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: draw_budget [--size WxH] [--script FILE] [--difficulty 0..3] [--seed N]\n";
        return 2;
    }
    std::string error;
    // The scene draws for a screen of the size asked for into a small window: GL clips away all but a
    // corner of each frame, which keeps a software GL under callgrind to minutes. The engine's work,
    // the batch and its draw calls are those of the full screen.
    auto window = platform::sdl::Window::open(
        {.title = "draw budget", .width = 64, .height = 64, .resizable = false, .vsync = false}, error);
    auto renderer = window ? platform::gl::Renderer::create(error) : nullptr;
    auto fonts = renderer ? platform::sdl::load_fonts(BLOCKFALL_TEST_FONT_DIR, error) : std::nullopt;
    if (!fonts) {
        std::cerr << "draw_budget: " << error << '\n';
        return 1;
    }
    const platform::sdl::PixelSize pixels{options.width, options.height};
    // Pages as the game's window takes them; painted in line, as the web paints: the figures then
    // hold the painting a frame waits for.
    platform::gl::SceneRenderer drawing(
        *renderer, std::move(*fonts),
        {.atlas_page_size = platform::atlas_page_for(pixels.width, pixels.height), .paint_threads = 0});

    const int difficulty = options.difficulty;
    platform::script::RunnerSettings settings;
    settings.width = pixels.width;
    settings.height = pixels.height;
    platform::script::ScriptedRun run(platform::script::parse_script(options.script, options.script_name),
                                      settings, {}, {harness::add_game_commands, [&](platform::Scene& scene) {
                                                         scene.on_draw = [&drawing](platform::Scene& s) {
                                                             drawing.draw(s);
                                                         };
                                                         scene.prefs().set_int("DIFFICULTY", difficulty);
                                                         scene::build_game_scene(scene);
                                                     }});
    if (run.problem()) {
        std::cerr << "draw_budget: the script does not run: " << run.problem()->message << '\n';
        return 2;
    }
    std::ostream nowhere(nullptr);
    run.start(options.seed, {}, nowhere);

    constexpr std::uint64_t kFirstSecond = 60;  // frames at the runner's 1/60 s
    std::uint64_t frames = 0, calls = 0, first_paints = 0, first_bakes = 0, second_paints = 0,
                  second_bakes = 0;
    int most = 0;
    while (run.runner().step()) {
        window->swap();
        if (++frames == 1) first_paints = drawing.sprites().paints(), first_bakes = drawing.glyphs().bakes();
        if (frames == kFirstSecond)
            second_paints = drawing.sprites().paints(), second_bakes = drawing.glyphs().bakes();
        calls += static_cast<std::uint64_t>(drawing.draw_calls());
        most = std::max(most, drawing.draw_calls());
    }
    std::printf("size %dx%d\n", pixels.width, pixels.height);
    std::printf("frames %llu\n", static_cast<unsigned long long>(frames));
    std::printf("draw_calls_max %d\n", most);
    std::printf("draw_calls_mean %.2f\n", frames ? static_cast<double>(calls) / frames : 0.0);
    std::printf("paints %llu\n", static_cast<unsigned long long>(drawing.sprites().paints()));
    // What a frame after the first had to make: each a hitch where the web paints in line.
    std::printf("paints_after_first_frame %llu\n",
                static_cast<unsigned long long>(drawing.sprites().paints() - first_paints));
    std::printf("bakes_after_first_frame %llu\n",
                static_cast<unsigned long long>(drawing.glyphs().bakes() - first_bakes));
    // What a frame after the menu's first second had to make: in the default script, in the run.
    if (frames >= kFirstSecond) {
        std::printf("paints_after_first_second %llu\n",
                    static_cast<unsigned long long>(drawing.sprites().paints() - second_paints));
        std::printf("bakes_after_first_second %llu\n",
                    static_cast<unsigned long long>(drawing.glyphs().bakes() - second_bakes));
    }
    return 0;
}
