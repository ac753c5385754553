#include "platform/script/scripted_run.h"

#include <utility>

#include "platform/calendar.h"
#include "platform/file_prefs.h"
#include "platform/screen.h"
#include "platform/script/builtin_commands.h"

namespace platform::script {

ScriptedRun::ScriptedRun(Script script, const RunnerSettings& settings, std::vector<Command> own_commands,
                         const SceneFactory& factory)
    : script_(std::move(script)),
      settings_(settings),
      build_(factory.build),
      pref_types_(factory.pref_types),
      record_(factory.record),
      open_challenge_(factory.open_challenge) {
    add_builtin_commands(registry_, settings_);
    for (Command& command : own_commands) registry_.add(std::move(command));
    if (factory.add_commands) factory.add_commands(registry_);
    problem_ = registry_.check(script_);
}

void ScriptedRun::start(std::uint64_t seed, const std::optional<std::filesystem::path>& prefs,
                        std::ostream& out) {
    // Before the trace: a replay the challenge plays first is none of this run's.
    std::function<void(Scene&)> open;
    if (open_challenge_ && challenge_) open = open_challenge_(*challenge_);
    trace_.emplace(out);
    seed_ = seed;
    if (prefs) prefs_ = std::make_unique<FilePrefStore>(*prefs, pref_types_);
    scene_.emplace(SceneSettings{seed, prefs_.get()});
    trace_->watch(*scene_);
    scene_->system<Screen>().set_size(settings_.width, settings_.height);
    if (date_) scene_->system<Calendar>().set_today(*date_);
    if (build_) build_(*scene_);
    if (record_ && record_path_) recorder_ = record_(*scene_, *record_path_);
    if (open) open(*scene_);
    runner_.emplace(*scene_, script_, registry_, *trace_, settings_);
}

void ScriptedRun::allow_renewal() {
    runner_->set_renewal(
        [this](std::unique_ptr<PrefStore> prefs, const std::function<void(Scene&)>& prepare) -> Scene& {
            // A fresh scene plays what it is given; it records nothing.
            recorder_.reset();
            scene_.reset();
            fresh_prefs_ = std::move(prefs);
            scene_.emplace(SceneSettings{seed_, fresh_prefs_.get()});
            trace_->watch(*scene_);
            scene_->system<Screen>().set_size(settings_.width, settings_.height);
            if (prepare) prepare(*scene_);
            if (build_) build_(*scene_);
            return *scene_;
        });
}

}  // namespace platform::script
