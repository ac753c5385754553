// Entry point of the page: the game on the page's canvas, progress in local storage, a new seed each
// visit. The page's variant (shipped_page.cpp or test_page.cpp) adds its own before anything else.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "game/flow/challenge_run.h"
#include "game/replay/challenge_link.h"
#include "game/replay/replay_recorder.h"
#include "game/world/world_sender.h"
#include "page.h"
#include "platform/clipboard.h"
#include "platform/log.h"
#include "platform/replay/replay_codec.h"
#include "platform/text_entry.h"
#include "platform/web/fetch_transport.h"
#include "scene/game_scene.h"
#include "scene/world_setup.h"

namespace {

// clang-format off
EM_JS(void, page_failed, (const char* message), { blockfall_failed(UTF8ToString(message)); });
// The text after "#challenge=" in the page's address, cut to capacity - 1 bytes (a longer one is then
// refused as too long); -1 without one.
EM_JS(int, page_challenge, (char* out, int capacity), {
    const hash = location.hash;
    if (!hash.startsWith('#challenge=')) return -1;
    let text = hash.slice('#challenge='.length);
    try { text = decodeURIComponent(text); } catch (e) {}
    return stringToUTF8(text.slice(0, capacity), out, capacity);
});
// The player's name, typed into the browser's own prompt; null (0) when it is dismissed.
EM_JS(char*, page_prompt_name, (const char* current), {
    const typed = prompt('Your name on the world boards (1 to 16 letters, digits, spaces, - or _):',
                         UTF8ToString(current));
    return typed === null ? 0 : stringToNewUTF8(typed);
});
// A challenge goes on the clipboard as the link that opens it.
EM_JS(void, page_copy_challenge, (const char* text), {
    const link = location.origin + location.pathname + '#challenge=' + UTF8ToString(text);
    if (!navigator.clipboard) return console.warn('clipboard: none on this page');
    navigator.clipboard.writeText(link).catch((e) => console.warn('clipboard: not set: ' + e));
});
// clang-format on

// The page reads no replays (it carries no inflater), so a challenge opens on it without its ghost.
std::optional<std::string> challenge_in_address() {
    std::string text(challenge::kMaxTextBytes + 2, '\0');
    const int size = page_challenge(text.data(), static_cast<int>(text.size()));
    if (size < 0) return std::nullopt;
    text.resize(static_cast<std::size_t>(size));
    return text;
}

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
    // The world boards are the page's own origin's: each finished run is recorded and sent there.
    scene::add_world_boards(*game.scene);
    scene::connect_world(*game.scene, std::make_shared<platform::web::FetchTransport>());
    platform::Scene& scene = *game.scene;
    game.recorder = std::make_shared<ReplayRecorder>(scene, [&scene](platform::replay::Replay replay) {
        std::string error;
        const auto bytes = platform::replay::encode(replay, error);
        WorldSender* sender = WorldSender::instance.get();
        if (bytes && sender) sender->Queue(*bytes, world::DailyDay(scene, replay));
        if (!bytes) platform::log::error("world: the run is not sent: " + error);
    });
    platform::TextEntry& entry = scene.system<platform::TextEntry>();
    entry.keyboard = [&entry](bool typing) {
        if (!typing) return;
        char* typed = page_prompt_name(entry.text().c_str());
        if (!typed) return entry.cancel();
        entry.replace(typed);
        std::free(typed);
        entry.finish();
    };
    game.scene->system<platform::Clipboard>().set_sink(
        [](const std::string& text) { page_copy_challenge(text.c_str()); });
    if (const auto text = challenge_in_address(); text && ChallengeRun::instance.get())
        ChallengeRun::instance.get()->Open(*text);
    platform::web::WebApp::run(std::move(app));
    return 0;
}
