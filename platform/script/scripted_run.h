#pragma once
// The pieces of one scripted run, made in the order the run needs them: every command first, so that
// the script is checked before anything is built; then the trace, so that a damaged preference file is
// reported in it; then the scene, filled by the factory, and the runner. Callers keep their own loop.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/replay/replay.h"
#include "platform/replay/replay_shelf.h"
#include "platform/scene.h"
#include "platform/script/command_registry.h"
#include "platform/script/runner.h"
#include "platform/script/script.h"
#include "platform/script/trace.h"

namespace platform::script {

// Watching a replay in a fresh scene in the game's place: its store (in memory), what the scene needs
// before it is built, and what plays the replay once it is.
struct SceneWatch {
    std::function<std::unique_ptr<PrefStore>(const replay::Replay&)> store;
    std::function<void(Scene&, const replay::Replay&)> prepare;
    std::function<std::shared_ptr<void>(Scene&, replay::Replay)> begin;
};

struct SceneFactory {
    std::function<void(CommandRegistry&)> add_commands;  // before the script is checked
    std::function<void(Scene&)> build;                   // fills the fresh scene, before the first frame
    PrefTypes pref_types = {};                           // the stored keys' types, for a preference file
    // Keeps, while the scene lives, what records every run: it keeps each level's best on the scene's
    // shelf; with a path, the last run for its challenge, and with a path that is not empty each finished
    // run's replay written there (--record).
    std::function<std::shared_ptr<void>(Scene&, const std::optional<std::filesystem::path>&)> record = {};
    // Reads a challenge's text (--challenge) before the scene is built (it may play a replay of its own
    // first), and gives what opens it in the built scene.
    std::function<std::function<void(Scene&)>(const std::string&)> open_challenge = {};
    SceneWatch watch = {};
};

class ScriptedRun {
  public:
    // own_commands: the run's own beyond the engine's (a window's screenshot), added before the factory's.
    ScriptedRun(Script script, const RunnerSettings& settings, std::vector<Command> own_commands,
                const SceneFactory& factory);

    // The script's first line that names no command or fails its check.
    const std::optional<ScriptError>& problem() const { return problem_; }

    // The trace on out, the preferences from the file (in memory without one), the scene at the
    // settings' size, built by the factory, and the runner ready for its first step.
    void start(std::uint64_t seed, const std::optional<std::filesystem::path>& prefs, std::ostream& out);
    // Before start(): the replays of the run's finished runs go to this path.
    void record_to(std::filesystem::path path) { record_path_ = std::move(path); }
    // Before start(): the date the run's scenes take for today.
    void fix_date(std::string date) { date_ = std::move(date); }
    // Before start(): the challenge the built scene opens.
    void open_challenge(std::string text) { challenge_ = std::move(text); }
    // After start(): commands may put the scene away for a fresh one (a replay's), and the game may for a
    // replay watched; a window's run may not.
    void allow_renewal();

    const Script& script() const { return script_; }
    Scene& scene() { return *scene_; }
    Runner& runner() { return *runner_; }

  private:
    // The game's scene on its own store, as at the start.
    void build_game();
    Scene* swap_if_asked();

    Script script_;
    RunnerSettings settings_;
    CommandRegistry registry_;
    std::function<void(Scene&)> build_;
    PrefTypes pref_types_;
    std::function<std::shared_ptr<void>(Scene&, const std::optional<std::filesystem::path>&)> record_;
    SceneWatch watch_;
    std::optional<std::filesystem::path> record_path_;
    std::optional<std::string> date_;
    std::function<std::function<void(Scene&)>(const std::string&)> open_challenge_;
    std::optional<std::string> challenge_;
    // Opens the last challenge read in each game scene built: it stays open after a watch.
    std::function<void(Scene&)> opener_;
    std::uint64_t seed_ = 1;
    std::optional<ScriptError> problem_;
    // Declared in the order of start(): each outlives what follows it.
    std::optional<Trace> trace_;
    std::unique_ptr<PrefStore> prefs_;
    std::optional<replay::ReplayShelf> shelf_;  // beside the preference file, else in memory
    std::unique_ptr<PrefStore> fresh_prefs_;    // a renewed scene's
    std::optional<Scene> scene_;
    std::shared_ptr<void> recorder_;
    std::shared_ptr<void> watcher_;  // while a replay is watched
    bool swaps_ = false;             // scenes may be swapped: renewal allowed
    std::optional<Runner> runner_;
};

}  // namespace platform::script
