#pragma once
// The run the replay benchmarks verify: the bot's 200-block run on impossible (about three minutes of
// play), recorded headless from a fresh store.

#include <optional>
#include <ostream>

#include "game/replay/replay_recorder.h"
#include "harness/script_commands.h"
#include "platform/replay/replay.h"
#include "platform/scene.h"
#include "platform/script/scripted_run.h"
#include "scene/game_scene.h"

inline platform::replay::Replay record_bot_run() {
    std::optional<platform::replay::Replay> recorded;
    std::ostream nowhere(nullptr);
    platform::script::ScriptedRun run(
        platform::script::parse_script("press Btn_Play\nbot 200\nwait 120\n", "bench"), {}, {},
        {harness::add_game_commands, [](platform::Scene& scene) {
             scene.prefs().set_int("DIFFICULTY", 3);
             scene::build_game_scene(scene);
         }});
    run.start(1, {}, nowhere);
    ReplayRecorder recorder(run.scene(), [&](platform::replay::Replay r) { recorded = std::move(r); });
    while (run.runner().step()) {
    }
    return recorded.value_or(platform::replay::Replay{});
}
