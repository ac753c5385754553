/*
 * Assembles a run in two stages. The constructor registers the commands and checks the script,
 * leaving the result in problem_. start() then makes the parts that play it, and has to come
 * before scene() or runner(), which dereference optionals that are empty until then.
 */
#include "platform/script/scripted_run.h"

#include <utility>

#include "platform/file_prefs.h"
#include "platform/screen.h"
#include "platform/script/builtin_commands.h"

namespace platform::script {

ScriptedRun::ScriptedRun(Script script, const RunnerSettings& settings, std::vector<Command> own_commands,
                         const SceneFactory& factory)
    : script_(std::move(script)),
      settings_(settings),
      build_(factory.build),
      pref_types_(factory.pref_types) {
    add_builtin_commands(registry_, settings_);
    for (Command& command : own_commands) registry_.add(std::move(command));
    if (factory.add_commands) factory.add_commands(registry_);
    problem_ = registry_.check(script_);
}

void ScriptedRun::start(std::uint64_t seed, const std::optional<std::filesystem::path>& prefs,
                        std::ostream& out) {
    trace_.emplace(out);
    if (prefs) prefs_ = std::make_unique<FilePrefStore>(*prefs, pref_types_);
    scene_.emplace(SceneSettings{seed, prefs_.get()});
    // Listens before the build, so that sounds and vibrations started by it are traced too.
    trace_->watch(*scene_);
    // Set before the build, so that the factory finds the final screen size.
    scene_->system<Screen>().set_size(settings_.width, settings_.height);
    if (build_) build_(*scene_);
    runner_.emplace(*scene_, script_, registry_, *trace_, settings_);
}

}  // namespace platform::script
