/*
 * Owns what a scripted run lives on and replaces its scene when play moves between the game and a
 * replay. The constructor fills the registry and checks the script; start opens the trace and the
 * stores, then makes the first scene and the runner; allow_renewal, called after start, lets the
 * runner ask for other scenes. In each change the old scene is destroyed before the store it was
 * given is replaced.
 */
#include "platform/script/scripted_run.h"

#include <utility>

#include "platform/calendar.h"
#include "platform/file_prefs.h"
#include "platform/replay/watch_desk.h"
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
      watch_(factory.watch),
      open_challenge_(factory.open_challenge) {
    add_builtin_commands(registry_, settings_);
    // A name added later replaces an earlier one, so these can override a builtin and the
    // factory's can override both. The check waits until the registry is complete.
    for (Command& command : own_commands) registry_.add(std::move(command));
    if (factory.add_commands) factory.add_commands(registry_);
    problem_ = registry_.check(script_);
}

void ScriptedRun::start(std::uint64_t seed, const std::optional<std::filesystem::path>& prefs,
                        std::ostream& out) {
    // Before the trace: a replay the challenge plays first is none of this run's.
    if (open_challenge_ && challenge_) opener_ = open_challenge_(*challenge_);
    trace_.emplace(out);
    seed_ = seed;
    // Owned here, not by the scene: the game comes back to it after a replay is watched.
    if (prefs) {
        prefs_ = std::make_unique<FilePrefStore>(*prefs, pref_types_);
        shelf_.emplace(*prefs);
    } else {
        prefs_ = std::make_unique<PrefStore>();
        shelf_.emplace();
    }
    // build_game reads the seed, store, shelf and trace, so all are set by now; the runner comes
    // after it because it needs the scene.
    build_game();
    runner_.emplace(*scene_, script_, registry_, *trace_, settings_);
}

void ScriptedRun::build_game() {
    scene_.emplace(SceneSettings{seed_, prefs_.get()});
    scene_->system<replay::ShelfSlot>().set(&*shelf_);
    trace_->watch(*scene_);
    // Size and date are set before build_, so the game finds them in place while it is built.
    scene_->system<Screen>().set_size(settings_.width, settings_.height);
    if (date_) scene_->system<Calendar>().set_today(*date_);
    if (build_) build_(*scene_);
    if (record_) recorder_ = record_(*scene_, record_path_);
    scene_->system<replay::WatchDesk>().offered = swaps_;
    // opener_ is kept, so it runs again on the game rebuilt after a replay.
    if (opener_) opener_(*scene_);
}

Scene* ScriptedRun::swap_if_asked() {
    replay::WatchDesk& desk = scene_->system<replay::WatchDesk>();
    // The text is moved out of the desk before the scene is reset; desk refers into that scene and
    // must not be used afterwards.
    if (std::optional<std::string> text = desk.take_challenge(); text && open_challenge_) {
        // Their replay is played while no game scene lives, out of the trace as at the start.
        watcher_.reset();
        recorder_.reset();
        scene_.reset();
        trace_->hold_log(true);
        opener_ = open_challenge_(*text);
        trace_->hold_log(false);
        build_game();
        return &*scene_;
    }
    std::optional<replay::Replay> wanted = desk.take_wanted();
    if (wanted && watch_.begin) {
        // The game is put away; its store and shelf stay, untouched while the replay plays.
        watcher_.reset();
        recorder_.reset();
        scene_.reset();
        // One replay may follow another, so this can free the store of the scene just destroyed;
        // done sooner, that scene would lose it while alive.
        fresh_prefs_ = watch_.store(*wanted);
        scene_.emplace(SceneSettings{seed_, fresh_prefs_.get()});
        trace_->watch(*scene_);
        scene_->system<Screen>().set_size(settings_.width, settings_.height);
        if (date_) scene_->system<Calendar>().set_today(*date_);
        // prepare works on the scene before the game is built into it, begin afterwards; begin is
        // last to use the replay, as it takes it by move.
        watch_.prepare(*scene_, *wanted);
        if (build_) build_(*scene_);
        watcher_ = watch_.begin(*scene_, std::move(*wanted));
        return &*scene_;
    }
    // Null tells the runner to keep its scene.
    if (!desk.leaving()) return nullptr;
    watcher_.reset();
    scene_.reset();
    fresh_prefs_.reset();
    // prefs_ and shelf_ outlived the replay, so the game is built again on the store it left, with
    // the same seed.
    build_game();
    return &*scene_;
}

void ScriptedRun::allow_renewal() {
    runner_->set_renewal(
        [this](std::unique_ptr<PrefStore> prefs, const std::function<void(Scene&)>& prepare) -> Scene& {
            // A fresh scene plays what it is given; it records nothing.
            watcher_.reset();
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
    runner_->set_swap([this] { return swap_if_asked(); });
    swaps_ = true;
    // The first scene was built before swaps_ was set, so its desk is told directly.
    scene_->system<replay::WatchDesk>().offered = true;
}

}  // namespace platform::script
