/*
 * Plays a script in a real window: the script is read, the window opened and the commands checked,
 * and only then is the scene built. ScriptedRun owns the scene and the runner, while the app shows
 * and paces them. Each turn of the loop takes the window's events, steps the runner and presents
 * the frame, until the stepping ends or the window is closed.
 */
#include "platform/sdl/script_window.h"

#include <memory>
#include <utility>

#include "platform/png.h"
#include "platform/scene.h"
#include "platform/script/runner.h"
#include "platform/script/scripted_run.h"
#include "platform/sdl/desktop_app.h"

namespace platform::sdl {
namespace {

constexpr int kCannotRun = 1;
constexpr int kScriptFailed = 2;

// The first function checks the line's argument, an empty string meaning no complaint; the second
// does the work. It keeps a reference to app, which must outlive the run.
script::Command screenshot_command(DesktopApp& app) {
    return {"screenshot",
            [](const script::ScriptLine& line) {
                if (line.rest.empty())
                    return std::string("screenshot takes a file to write (usage: screenshot PATH)");
                return std::string();
            },
            [&app](script::Runner& runner, const script::ScriptLine& line) {
                if (!write_png(line.rest, app.screenshot()))
                    runner.fail("screenshot: cannot write '" + line.rest + "'");
            }};
}

}  // namespace

int run_script_in_window(const script::RunOptions& options, const DesktopOptions& desktop,
                         const script::SceneFactory& factory, std::ostream& out, std::ostream& err) {
    std::string problem;
    // Read before the window opens, so a script that cannot be loaded shows none. Its commands are
    // checked later, since screenshot needs the app.
    std::optional<script::Script> script = script::load_script(options.script, problem);
    if (!script) {
        err << problem << '\n';
        return kScriptFailed;
    }
    DesktopSettings settings;
    settings.font_dir = desktop.font_dir;
    settings.window.width = options.runner.width;
    settings.window.height = options.runner.height;
    settings.window.resizable = false;  // the script's pixels must stay where they were
    settings.window.vsync = false;      // paced by the script's frame time, not the display
    settings.program_cache = default_program_cache();
    std::unique_ptr<DesktopApp> app = DesktopApp::open(settings, problem);
    if (!app) {
        err << "blockfall: " << problem << '\n';
        return kCannotRun;
    }

    // Pixels, as the script's positions are: a high-density screen gives more than --size asked for.
    script::RunnerSettings runner_settings = options.runner;
    // A width of 540 points at density 2 gives a scene 1080 pixels wide.
    runner_settings.width = app->window().drawable_size().width;
    runner_settings.height = app->window().drawable_size().height;
    // The window takes the scene before the factory fills it, so that the build sees the real screen.
    const script::SceneFactory in_window{factory.add_commands,
                                         [&](Scene& scene) {
                                             app->attach(scene);
                                             if (factory.build) factory.build(scene);
                                         },
                                         factory.pref_types, factory.record, factory.open_challenge};
    script::ScriptedRun run(std::move(*script), runner_settings, {screenshot_command(*app)}, in_window);
    if (run.problem()) {
        err << script::describe(run.script(), *run.problem()) << '\n';
        return kScriptFailed;
    }
    // These three only store values for start(), so they must come before it.
    if (options.record) run.record_to(*options.record);
    if (options.date) run.fix_date(*options.date);
    if (options.challenge) run.open_challenge(*options.challenge);
    run.start(options.seed, options.prefs, out);

    // A frame time of 0.02 seconds gives 50 frames a second.
    const double fps = 1.0 / runner_settings.dt;
    bool closed = false;
    while (true) {
        if (!app->pump(false)) {
            closed = true;
            break;
        }
        if (!run.runner().step()) break;
        app->present(fps);
        // Opens the output once a frame has been presented; later calls find it started and do
        // nothing.
        app->start_sound();
    }
    // run owns the scene and is destroyed before app, so the app must let go of the scene here.
    app->detach();
    if (run.runner().error()) {
        err << script::describe(run.script(), *run.runner().error()) << '\n';
        return kScriptFailed;
    }
    if (closed) {
        err << "blockfall: the window was closed before the script ended\n";
        return kCannotRun;
    }
    return 0;
}

}  // namespace platform::sdl
