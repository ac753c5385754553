// The page the browser tests and the bench drive: every debug log line on the console, and the exports
// that web/test_hook.js offers as window.blockfall on ?test=1. With &log=0 the console is left quiet, as
// the players' page leaves it, for the bench's timings; with &bench=bot it first plays the bot's run
// headless, for bench/web/wasm_vs_native.mjs.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/scoring/score_controller.h"
#include "harness/dump.h"
#include "harness/replay_commands.h"
#include "harness/script_commands.h"
#include "page.h"
#include "platform/log.h"
#include "platform/script/scripted_run.h"
#include "platform/ui/canvas.h"
#include "platform/web/console_sink.h"
#include "scene/game_scene.h"

namespace {

std::string g_answer;  // what the last export returned, alive until the next call

// The game once it runs, else nothing.
PageGame* running() {
    PageGame& game = page_game();
    return game.scene && game.app ? &game : nullptr;
}

// clang-format off
EM_JS(int, page_asks, (const char* key, const char* value), {
    return new URLSearchParams(location.search).get(UTF8ToString(key)) === UTF8ToString(value) ? 1 : 0;
});
EM_JS(void, page_bot_runs, (const char* json), { window.blockfallBotRuns = JSON.parse(UTF8ToString(json)); });
// clang-format on

// frame_budget's run, as it plays it natively: from the menu, the bot through 200 blocks on impossible,
// seed 1, every run recorded. The time of the runner's steps alone, in ms.
nlohmann::json play_bot_run() {
    platform::script::ScriptedRun run(platform::script::parse_script("press Btn_Play\nbot 200\n", "bench"),
                                      {}, {},
                                      {harness::add_game_commands,
                                       [](platform::Scene& scene) {
                                           scene.prefs().set_int("DIFFICULTY", 3);
                                           scene::build_game_scene(scene);
                                       },
                                       {},
                                       harness::record_runs});
    std::ostream nowhere(nullptr);
    run.start(1, {}, nowhere);
    long long frames = 0;
    const double began = emscripten_get_now();
    while (run.runner().step()) ++frames;
    const double spent = emscripten_get_now() - began;
    const ScoreController* score = ScoreController::instance.get();
    return {{"frames", frames}, {"ms", spent}, {"knockedOut", score ? score->BlockCount : 0}};
}

}  // namespace

void prepare_page() {
    // Before the page's own game exists, whose behaviours publish the same instances, and before the
    // console hears the log, as nothing does natively. Played ten times: the browser compiles the code
    // quickly first and better, in the background, once it runs hot; a run takes about a tenth of a second.
    if (page_asks("bench", "bot") != 0) {
        nlohmann::json runs = nlohmann::json::array();
        for (int i = 0; i < 10; ++i) runs.push_back(play_bot_run());
        page_bot_runs(runs.dump().c_str());
    }
    if (page_asks("log", "0") == 0) platform::log::add_sink(platform::web::console_sink);
}

// The runner's dump, as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockfall_dump() {
    PageGame* game = running();
    if (game == nullptr) return "null";
    g_answer = harness::dump_state(*game->scene).dump();
    return g_answer.c_str();
}

// The centre of the active, enabled control of that name in CSS pixels from the page's top left, as
// JSON {"x", "y"}; null when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockfall_control(const char* name) {
    PageGame* game = running();
    if (game == nullptr || name == nullptr) return "null";
    const auto control = game->scene->system<platform::Canvas>().find_control(name);
    if (!control) return "null";
    const double density = game->app->density();
    const double height = game->app->height();
    g_answer =
        nlohmann::json{{"x", control->centre.x / density}, {"y", (height - control->centre.y) / density}}
            .dump();
    return g_answer.c_str();
}

// The time our code has taken per frame since the last call, as JSON {"frames", "totalMs", "maxMs"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockfall_frame_stats() {
    PageGame* game = running();
    if (game == nullptr) return "null";
    const auto stats = game->app->take_frame_stats();
    g_answer =
        nlohmann::json{{"frames", stats.frames}, {"totalMs", stats.total_ms}, {"maxMs", stats.max_ms}}.dump();
    return g_answer.c_str();
}
