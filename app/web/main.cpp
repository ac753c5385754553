// Entry point of the page: the game on the page's canvas, progress in local storage, a new seed each
// visit. The page's variant (shipped_page.cpp or test_page.cpp) adds its own before anything else.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>

#include "page.h"
#include "platform/log.h"
#include "scene/game_scene.h"

namespace {

// clang-format off
EM_JS(void, page_failed, (const char* message), { blockfall_failed(UTF8ToString(message)); });
// clang-format on

}  // namespace

PageGame& page_game() {
    static PageGame game;
    return game;
}

int main() {
    prepare_page();
    PageGame& game = page_game();
    std::string error;
    std::unique_ptr<platform::web::WebApp> app = platform::web::WebApp::open(error);
    if (!app) {
        platform::log::error("blockfall: " + error);
        page_failed(error.c_str());
        return 1;
    }
    const auto seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^
                      static_cast<std::uint64_t>(emscripten_random() * 4294967296.0);
    game.scene = std::make_unique<platform::Scene>(platform::SceneSettings{seed, &game.prefs});
    game.app = app.get();
    app->attach(*game.scene);
    scene::build_game_scene(*game.scene);
    platform::web::WebApp::run(std::move(app));
    return 0;
}
