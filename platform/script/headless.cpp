/*
 * Plays one script from file to exit status. The script is loaded and checked first, so a bad file
 * or line ends the run before a scene exists. Recording, date and challenge are then handed over
 * ahead of start, which reads them while it builds the game, and frames run back to back until
 * step returns false.
 */
#include "platform/script/headless.h"

#include <utility>

#include "platform/script/runner.h"

namespace platform::script {
namespace {

constexpr int kScriptFailed = 2;

constexpr const char* kNoScreenshot = "screenshot needs a window; this run is headless";

// A window's own command; a run without one rejects it before any frame.
Command screenshot_refused() {
    return {"screenshot", [](const ScriptLine&) { return std::string(kNoScreenshot); },
            [](Runner& runner, const ScriptLine&) { runner.fail(kNoScreenshot); }};
}

}  // namespace

int run_headless(const RunOptions& options, const SceneFactory& factory, std::ostream& out,
                 std::ostream& err) {
    std::string problem;
    std::optional<Script> script = load_script(options.script, problem);
    if (!script) {
        err << problem << '\n';
        return kScriptFailed;
    }
    ScriptedRun run(std::move(*script), options.runner, {screenshot_refused()}, factory);
    if (run.problem()) {
        err << describe(run.script(), *run.problem()) << '\n';
        return kScriptFailed;
    }
    if (options.record) run.record_to(*options.record);
    if (options.date) run.fix_date(*options.date);
    if (options.challenge) run.open_challenge(*options.challenge);
    run.start(options.seed, options.prefs, out);
    // Needs the runner that start creates, and comes before the first step so that commands can
    // already renew the scene.
    run.allow_renewal();
    while (run.runner().step()) {
    }
    // step returns false both at the script's end and on a failed command; the error tells the two
    // apart.
    if (run.runner().error()) {
        err << describe(run.script(), *run.runner().error()) << '\n';
        return kScriptFailed;
    }
    return 0;
}

}  // namespace platform::script
