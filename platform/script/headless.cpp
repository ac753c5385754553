#include "platform/script/headless.h"

#include <memory>

#include "platform/file_prefs.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script/builtin_commands.h"
#include "platform/script/runner.h"
#include "platform/script/trace.h"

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

int run_headless(const RunOptions& options, const SceneFactory& factory, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<Script> script = load_script(options.script, problem);
    if (!script) {
        err << problem << '\n';
        return kScriptFailed;
    }
    CommandRegistry registry;
    add_builtin_commands(registry, options.runner);
    registry.add(screenshot_refused());
    if (factory.add_commands) factory.add_commands(registry);
    if (auto bad = registry.check(*script)) {
        err << describe(*script, *bad) << '\n';
        return kScriptFailed;
    }

    // The trace starts first: a damaged preference file is reported in it.
    Trace trace(out);
    std::unique_ptr<PrefStore> prefs =
        options.prefs ? std::make_unique<FilePrefStore>(*options.prefs) : std::make_unique<PrefStore>();
    Scene scene(SceneSettings{options.seed, prefs.get()});
    trace.watch(scene);
    scene.system<Screen>().set_size(options.runner.width, options.runner.height);
    if (factory.build) factory.build(scene);

    Runner runner(scene, *script, registry, trace, options.runner);
    while (runner.step()) {
    }
    if (runner.error()) {
        err << describe(*script, *runner.error()) << '\n';
        return kScriptFailed;
    }
    return 0;
}

}  // namespace platform::script
