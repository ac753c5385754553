// The page the browser tests and the bench drive: every debug log line on the console, and the exports
// that web/test_hook.js offers as window.blockfall on ?test=1.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "harness/dump.h"
#include "page.h"
#include "platform/log.h"
#include "platform/ui/canvas.h"
#include "platform/web/console_sink.h"

namespace {

std::string g_answer;  // what the last export returned, alive until the next call

// The game once it runs, else nothing.
PageGame* running() {
    PageGame& game = page_game();
    return game.scene && game.app ? &game : nullptr;
}

}  // namespace

void prepare_page() {
    platform::log::add_sink(platform::web::console_sink);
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
