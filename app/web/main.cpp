// Entry point of the page: the game on the page's canvas, progress and each level's best run in local
// storage, the world boards at the page's own origin, a new seed each visit. Between frames the page swaps
// the game's scene for a replay watched (a best run, a challenger's) and back, and builds the game again with
// a pasted challenge opened. The page's variant (shipped_page.cpp or test_page.cpp) adds its own before
// anything else.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/flow/challenge_run.h"
#include "game/replay/best_replay.h"
#include "game/replay/challenge_link.h"
#include "game/replay/replay_recorder.h"
#include "game/replay/run_player.h"
#include "game/world/world_sender.h"
#include "page.h"
#include "platform/clipboard.h"
#include "platform/log.h"
#include "platform/replay/replay_codec.h"
#include "platform/replay/watch_desk.h"
#include "platform/text_entry.h"
#include "platform/web/fetch_transport.h"
#include "scene/challenge_opening.h"
#include "scene/game_scene.h"
#include "scene/watch_setup.h"
#include "scene/world_setup.h"

namespace {

// clang-format off
EM_JS(void, page_failed, (const char* message), { blockfall_failed(UTF8ToString(message)); });
// A challenge's text: from the page's address, or, with `pasted`, what the player pastes into the
// browser's own prompt (a page may not read the clipboard unasked). Of a link, what follows
// "#challenge=", percent-decoded; cut to capacity - 1 bytes (a longer one is then refused as too long);
// -1 without one.
EM_JS(int, page_challenge, (int pasted, char* out, int capacity), {
    let text = location.href;
    if (pasted) {
        text = window.prompt('Paste the challenge link');
        if (text == null) return -1;
    } else if (!location.hash.startsWith('#challenge=')) {
        return -1;
    }
    const mark = text.indexOf('#challenge=');
    if (mark >= 0) {
        text = text.slice(mark + '#challenge='.length);
        try { text = decodeURIComponent(text); } catch (e) {}
    }
    return stringToUTF8(text.slice(0, capacity), out, capacity);
});
// The player's name, typed into the browser's own prompt, cut to capacity - 1 bytes; -1 when it is
// dismissed.
EM_JS(int, page_prompt_name, (const char* current, char* out, int capacity), {
    const typed = prompt('Your name on the world boards (1 to 16 letters, digits, spaces, - or _):',
                         UTF8ToString(current));
    return typed === null ? -1 : stringToUTF8(typed.slice(0, capacity), out, capacity);
});
// A challenge goes on the clipboard as the link that opens it.
EM_JS(void, page_copy_challenge, (const char* text), {
    const link = location.origin + location.pathname + '#challenge=' + UTF8ToString(text);
    if (!navigator.clipboard) return console.warn('clipboard: none on this page');
    navigator.clipboard.writeText(link).catch((e) => console.warn('clipboard: not set: ' + e));
});
// clang-format on

std::optional<std::string> challenge_text(bool pasted) {
    std::string text(challenge::kMaxTextBytes + 2, '\0');
    const int size = page_challenge(pasted ? 1 : 0, text.data(), static_cast<int>(text.size()));
    if (size < 0) return std::nullopt;
    text.resize(static_cast<std::size_t>(size));
    return text;
}

// What the page keeps across its scenes.
struct Scenes {
    std::uint64_t seed = 0;
    // Opens the last challenge read (with its ghost) in each game built: it stays open after a watch.
    std::function<void(platform::Scene&)> open_challenge;
    std::shared_ptr<platform::web::FetchTransport> world = std::make_shared<platform::web::FetchTransport>();
    std::unique_ptr<platform::PrefStore> watched_prefs;
    std::shared_ptr<void> recorder;
    std::shared_ptr<void> watcher;
};

Scenes& scenes() {
    static Scenes kept;
    return kept;
}

platform::Scene& fresh(platform::PrefStore* store) {
    PageGame& game = page_game();
    game.scene = std::make_unique<platform::Scene>(platform::SceneSettings{scenes().seed, store});
    game.app->attach(*game.scene);
    auto& clipboard = game.scene->system<platform::Clipboard>();
    clipboard.set_sink([](const std::string& text) { page_copy_challenge(text.c_str()); });
    clipboard.set_source([] { return challenge_text(true); });
    return *game.scene;
}

void put_away() {
    PageGame& game = page_game();
    scenes().watcher.reset();
    scenes().recorder.reset();
    game.app->detach();
    game.scene.reset();
}

// Every run is recorded: the best of its level is kept, a challenge made of it carries it, and it is
// sent to the world boards.
std::shared_ptr<void> record(platform::Scene& scene) {
    return std::make_shared<ReplayRecorder>(scene, [&scene](platform::replay::Replay replay) {
        best_replay::KeepIfBest(scene, replay);
        std::string error;
        const auto bytes = platform::replay::encode(replay, error);
        if (!bytes) return platform::log::error("world: the run is not sent: " + error);
        if (ChallengeRun* challenge = ChallengeRun::instance.get()) challenge->KeepReplay(*bytes);
        if (WorldSender* sender = WorldSender::instance.get())
            sender->Queue(*bytes, world::DailyDay(scene, replay));
    });
}

// The name for the world boards through the browser's prompt.
void ask_names(platform::Scene& scene) {
    platform::TextEntry& entry = scene.system<platform::TextEntry>();
    entry.keyboard = [&entry](bool typing) {
        if (!typing) return;
        std::string typed(256, '\0');
        const int size = page_prompt_name(entry.text().c_str(), typed.data(), static_cast<int>(typed.size()));
        if (size < 0) return entry.cancel();
        typed.resize(static_cast<std::size_t>(size));
        entry.replace(typed);
        entry.finish();
    };
}

void build_game() {
    PageGame& game = page_game();
    platform::Scene& scene = fresh(&game.prefs);
    scene.system<platform::replay::ShelfSlot>().set(&game.shelf);
    scene.system<platform::replay::WatchDesk>().offered = true;
    scene::build_game_scene(scene);
    scene::add_watch_best(scene);
    // Only the game's own scene, on its own store, reaches the world boards: a watched one does not.
    scene::add_world_boards(scene);
    scene::connect_world(scene, scenes().world);
    ask_names(scene);
    scenes().recorder = record(scene);
    if (scenes().open_challenge) scenes().open_challenge(scene);
}

void between_frames() {
    Scenes& kept = scenes();
    platform::replay::WatchDesk& desk = page_game().scene->system<platform::replay::WatchDesk>();
    std::optional<std::string> pasted = desk.take_challenge();
    std::optional<platform::replay::Replay> wanted = desk.take_wanted();
    if (pasted) {
        // Their replay is played while no game scene lives.
        put_away();
        kept.open_challenge = scene::read_challenge(*pasted);
        build_game();
    } else if (wanted) {
        put_away();
        kept.watched_prefs = StoreFor(*wanted);
        platform::Scene& scene = fresh(kept.watched_prefs.get());
        PrepareScene(scene, *wanted);
        scene::build_game_scene(scene);
        kept.watcher = scene::watch_replay(scene, std::move(*wanted));
    } else if (desk.leaving()) {
        put_away();
        kept.watched_prefs.reset();
        build_game();
    }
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
    scenes().seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^
                    static_cast<std::uint64_t>(emscripten_random() * 4294967296.0);
    game.app = app.get();
    if (const auto text = challenge_text(false)) scenes().open_challenge = scene::read_challenge(*text);
    build_game();
    platform::web::WebApp::run(std::move(app), between_frames);
    return 0;
}
