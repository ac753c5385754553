// The frame's costs that CI holds to the budgets in bench/budgets: plays a script headless (from the
// menu, the bot through 200 blocks on the hardest level unless told otherwise) and prints, one "key
// value" a line, the frames run, the heap allocations in frames after the first that made no object, the
// allocations per knocked-out block and the wall time per frame. Instructions are counted by running it under
// callgrind with collection inside platform::Scene::step (scripts/test-budgets does both).
//
// usage: frame_budget [--script FILE] [--difficulty 0..3] [--seed N]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "../alloc_counter.h"
#include "../run_options.h"
#include "game/scoring/score_controller.h"
#include "harness/replay_commands.h"
#include "harness/script_commands.h"
#include "platform/scene.h"
#include "platform/scene_system.h"
#include "platform/script/scripted_run.h"
#include "scene/game_scene.h"

namespace {

// Notes the allocation count as the frame's first system phase begins, so that what the runner does
// between frames (its commands, the bot's planning) stays out of the frame's figures. Made before
// the game's scene, it comes first among the systems that do work there.
class FrameWatch final : public platform::SceneSystem {
  public:
    explicit FrameWatch(platform::Scene&) {}
    void input_phase() override { at_frame_start = bench::allocation_count(); }
    std::uint64_t at_frame_start = 0;
};

bool parse(int argc, char** argv, bench::RunOptions& options) {
    options.script = "press Btn_Play\nbot 200\n";
    options.script_name = "press Btn_Play, bot 200";
    return bench::parse_run_options(argc, argv, "frame_budget", options);
}

}  // namespace

int main(int argc, char** argv) {
    bench::RunOptions options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: frame_budget [--script FILE] [--difficulty 0..3] [--seed N]\n";
        return 2;
    }
    const int difficulty = options.difficulty;
    platform::script::ScriptedRun run(platform::script::parse_script(options.script, options.script_name), {},
                                      {},
                                      {harness::add_game_commands,
                                       [difficulty](platform::Scene& scene) {
                                           scene.system<FrameWatch>();
                                           scene.prefs().set_int("DIFFICULTY", difficulty);
                                           scene::build_game_scene(scene);
                                       },
                                       {},
                                       harness::record_runs});
    if (run.problem()) {
        std::cerr << "frame_budget: the script does not run: " << run.problem()->message << '\n';
        return 2;
    }
    std::ostream nowhere(nullptr);
    run.start(options.seed, {}, nowhere);
    const FrameWatch& watch = run.scene().system<FrameWatch>();

    std::uint64_t frames = 0, idle_frames = 0, idle_allocations = 0, allocations = 0;
    const auto began = std::chrono::steady_clock::now();
    for (;;) {
        const std::uint64_t objects_before = run.scene().objects_created();
        if (!run.runner().step()) break;
        const std::uint64_t made = bench::allocation_count() - watch.at_frame_start;
        allocations += made;
        ++frames;
        // The first frame runs the start hook of every behaviour the scene was built with: their
        // listeners and lists are the scene's set-up, as its build is, not a steady frame's work.
        if (frames > 1 && run.scene().objects_created() == objects_before) {
            ++idle_frames;
            idle_allocations += made;
        }
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - began;
    const ScoreController* score = ScoreController::instance.get();
    const int knocked_out = score ? score->BlockCount : 0;

    std::printf("frames %llu\n", static_cast<unsigned long long>(frames));
    std::printf("frames_without_new_objects %llu\n", static_cast<unsigned long long>(idle_frames));
    std::printf("knocked_out %d\n", knocked_out);
    std::printf("idle_frame_allocations %llu\n", static_cast<unsigned long long>(idle_allocations));
    std::printf("allocations_per_frame %.2f\n", frames ? static_cast<double>(allocations) / frames : 0.0);
    std::printf("allocations_per_knockout %.1f\n",
                knocked_out ? static_cast<double>(allocations) / knocked_out : 0.0);
    std::printf("microseconds_per_frame %.2f\n", frames ? spent.count() / static_cast<double>(frames) : 0.0);
    return 0;
}
