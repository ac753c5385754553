#include "platform/sdl/game_window.h"

#include <chrono>
#include <memory>

#include "platform/calendar.h"
#include "platform/file_prefs.h"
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
    const std::uint64_t seed =
        settings.seed
            ? *settings.seed
            : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    FilePrefStore prefs(settings.prefs ? *settings.prefs : FilePrefStore::default_path(), factory.pref_types);
    std::function<void(Scene&)> open_challenge;
    if (settings.challenge && factory.open_challenge)
        open_challenge = factory.open_challenge(*settings.challenge);
    // Nothing is flushed on the way out: every save of the game flushes at once.
    Scene scene(SceneSettings{seed, &prefs});
    if (settings.date) scene.system<Calendar>().set_today(*settings.date);
    app->attach(scene);
    if (factory.build) factory.build(scene);
    std::shared_ptr<void> recorder;
    // Without --record the runs are still recorded, in memory only, for the challenges made of them.
    if (factory.record) recorder = factory.record(scene, settings.record.value_or(std::filesystem::path()));
    if (open_challenge) open_challenge(scene);
    app->run(settings.desktop.exit_after_first_frame);
    recorder.reset();
    app->detach();
    return 0;
}

}  // namespace platform::sdl
