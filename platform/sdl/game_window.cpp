/*
 * Plays the game in real time until its window closes, with one scene alive at a time. A scene is
 * either the game's, on the player's preferences and shelf, or a watched replay's, on a store of
 * its own. Between frames the scene's WatchDesk says whether to swap: the old scene is put away
 * first, then the next is built and attached.
 */
#include "platform/sdl/game_window.h"

#include <chrono>
#include <memory>
#include <optional>

#include "platform/calendar.h"
#include "platform/file_prefs.h"
#include "platform/replay/replay_shelf.h"
#include "platform/replay/watch_desk.h"
#include "platform/scene.h"
#include "platform/sdl/desktop_app.h"

namespace platform::sdl {

int play_in_window(const GameSettings& settings, const script::SceneFactory& factory, std::ostream& err) {
    DesktopSettings desktop;
    desktop.font_dir = settings.desktop.font_dir;
    desktop.window.width = settings.width;
    desktop.window.height = settings.height;
    desktop.program_cache = default_program_cache();
    std::string problem;
    std::unique_ptr<DesktopApp> app = DesktopApp::open(desktop, problem);
    if (!app) {
        err << "blockfall: " << problem << '\n';
        return 1;
    }
    // Taken once, so a game scene rebuilt after a watch starts from the same seed.
    const std::uint64_t seed =
        settings.seed
            ? *settings.seed
            : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const std::filesystem::path prefs_path = settings.prefs ? *settings.prefs : FilePrefStore::default_path();
    FilePrefStore prefs(prefs_path, factory.pref_types);
    replay::ReplayShelf shelf(prefs_path);
    std::function<void(Scene&)> open_challenge;
    if (settings.challenge && factory.open_challenge)
        open_challenge = factory.open_challenge(*settings.challenge);
    // Nothing is flushed on the way out: every save of the game flushes at once.
    std::optional<Scene> scene;
    std::unique_ptr<PrefStore> watched_prefs;
    std::shared_ptr<void> recorder, watcher;
    // The scene's date and place on the screen, before it is built.
    const auto fresh = [&](PrefStore* store) -> Scene& {
        scene.emplace(SceneSettings{seed, store});
        if (settings.date) scene->system<Calendar>().set_today(*settings.date);
        app->attach(*scene);
        return *scene;
    };
    // Watcher, recorder and app all hold on to the scene, so they let go before it is destroyed.
    const auto put_away = [&] {
        watcher.reset();
        recorder.reset();
        app->detach();
        scene.reset();
    };
    const auto build_game = [&] {
        fresh(&prefs).system<replay::ShelfSlot>().set(&shelf);
        scene->system<replay::WatchDesk>().offered = true;
        if (factory.build) factory.build(*scene);
        // Without --record the runs are still recorded, in memory only, for the challenges made of them.
        if (factory.record)
            recorder = factory.record(*scene, settings.record.value_or(std::filesystem::path()));
        // Still open after a watch.
        if (open_challenge) open_challenge(*scene);
    };
    build_game();
    // The app's loop goes on to use the attached scene, so a branch that puts one away must attach
    // another.
    const auto between_frames = [&] {
        replay::WatchDesk& desk = scene->system<replay::WatchDesk>();
        // Both requests are taken out first: the desk belongs to the scene, which put_away
        // destroys.
        std::optional<std::string> pasted = desk.take_challenge();
        std::optional<replay::Replay> wanted = desk.take_wanted();
        if (pasted && factory.open_challenge) {
            // Their replay is played while no game scene lives.
            put_away();
            open_challenge = factory.open_challenge(*pasted);
            build_game();
        } else if (wanted && factory.watch.begin) {
            // Only begin is tested, so a factory that sets it must set store and prepare too. The
            // replay is moved from last, once both have read it.
            put_away();
            watched_prefs = factory.watch.store(*wanted);
            factory.watch.prepare(fresh(watched_prefs.get()), *wanted);
            if (factory.build) factory.build(*scene);
            watcher = factory.watch.begin(*scene, std::move(*wanted));
        } else if (desk.leaving()) {
            put_away();
            watched_prefs.reset();
            build_game();
        }
    };
    app->run(settings.desktop.exit_after_first_frame, between_frames);
    // Locals are destroyed in reverse order, which would free watched_prefs before a scene still
    // using it; here the scene goes first.
    put_away();
    return 0;
}

}  // namespace platform::sdl
