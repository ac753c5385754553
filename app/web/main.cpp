// Entry point of the page: the game on the page's canvas, progress in local storage, a new seed each
// visit. The page's test hook (web/index.html, with ?test=1) reads the game through the two exports
// at the end.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/dump.h"
#include "harness/scene_factory.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/web/console_sink.h"
#include "platform/web/local_storage_prefs.h"
#include "platform/web/web_app.h"

namespace {

struct Game {
    platform::web::LocalStoragePrefStore prefs{harness::game_scene_factory().pref_types};
    std::unique_ptr<platform::Scene> scene;
    platform::web::WebApp* app = nullptr;
    std::string answer;  // what the last export returned, alive until the next call
};
Game* g_game = nullptr;

// clang-format off
EM_JS(void, page_failed, (const char* message), {
    document.documentElement.classList.add('failed');
    var note = document.getElementById('failure');
    if (note) note.textContent = UTF8ToString(message);
});
// clang-format on

}  // namespace

int main() {
    platform::log::add_sink(platform::web::console_sink);
    std::string error;
    std::unique_ptr<platform::web::WebApp> app = platform::web::WebApp::open(error);
    if (!app) {
        platform::log::error("blockfall: " + error);
        page_failed(error.c_str());
        return 1;
    }
    static Game game;
    g_game = &game;
    const auto seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^
                      static_cast<std::uint64_t>(emscripten_random() * 4294967296.0);
    game.scene = std::make_unique<platform::Scene>(platform::SceneSettings{seed, &game.prefs});
    game.app = app.get();
    app->attach(*game.scene);
    const platform::script::SceneFactory factory = harness::game_scene_factory();
    if (factory.build) factory.build(*game.scene);
    platform::web::WebApp::run(std::move(app));
    return 0;
}

// The runner's dump, as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockfall_dump() {
    if (g_game == nullptr) return "null";
    g_game->answer = harness::dump_state(*g_game->scene).dump();
    return g_game->answer.c_str();
}

// The centre of the active, enabled control of that name in CSS pixels from the page's top left, as
// JSON {"x", "y"}; null when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockfall_control(const char* name) {
    if (g_game == nullptr || name == nullptr) return "null";
    const auto control = g_game->scene->system<platform::Canvas>().find_control(name);
    if (!control) return "null";
    const double density = g_game->app->density();
    const double height = g_game->app->height();
    g_game->answer =
        nlohmann::json{{"x", control->centre.x / density}, {"y", (height - control->centre.y) / density}}
            .dump();
    return g_game->answer.c_str();
}

// The time our code has taken per frame since the last call, as JSON {"frames", "totalMs", "maxMs"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockfall_frame_stats() {
    if (g_game == nullptr) return "null";
    const auto stats = g_game->app->take_frame_stats();
    g_game->answer =
        nlohmann::json{{"frames", stats.frames}, {"totalMs", stats.total_ms}, {"maxMs", stats.max_ms}}.dump();
    return g_game->answer.c_str();
}
