#pragma once
// The real game run in-process through the script runner, as a headless run plays it, with the scene
// at hand between frames: for scenarios that look at objects the trace does not show.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/script/builtin_commands.h"
#include "platform/script/runner.h"
#include "platform/script/script.h"
#include "platform/script/trace.h"
#include "scene/game_scene.h"
#include "scene/script_commands.h"

namespace scene_testing {

struct RunSettings {
    std::uint64_t seed = 1;
    int width = 1080;
    int height = 1920;
    std::vector<std::pair<std::string, int>> stored{};  // written before the scene is built
};

class GameRun {
  public:
    explicit GameRun(const std::string& script_text, const RunSettings& settings = {})
        : script_(platform::script::parse_script(script_text, "test.txt")),
          runner_settings_{1.0 / 60.0, settings.width, settings.height} {
        for (const auto& [key, value] : settings.stored) prefs_.set_int(key, value);
        platform::script::add_builtin_commands(registry_, runner_settings_);
        scene::add_game_commands(registry_);
        if (auto bad = registry_.check(script_)) ADD_FAILURE() << describe(script_, *bad);
        scene_.emplace(platform::SceneSettings{settings.seed, &prefs_});
        trace_.watch(*scene_);
        scene_->system<platform::Screen>().set_size(settings.width, settings.height);
        parts = scene::build_game_scene(*scene_);
        runner_.emplace(*scene_, script_, registry_, trace_, runner_settings_);
    }

    platform::Scene& scene() { return *scene_; }
    platform::script::Runner& runner() { return *runner_; }

    // One frame, after the script lines before it; false once the script has ended.
    bool step() { return runner_->step(); }
    void run_to_end() {
        while (step()) {
        }
        if (runner_->error()) ADD_FAILURE() << describe(script_, *runner_->error());
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::vector<nlohmann::json> dumps() const {
        std::vector<nlohmann::json> out;
        for (const std::string& line : lines())
            if (line.rfind("dump: ", 0) == 0) out.push_back(nlohmann::json::parse(line.substr(6)));
        return out;
    }
    int count(const std::string& line) const {
        const auto all = lines();
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }

    scene::GameScene parts;

  private:
    // The trace outlives the scene it watches.
    std::ostringstream out_;
    platform::script::Trace trace_{out_};
    platform::PrefStore prefs_;
    platform::script::Script script_;
    platform::script::CommandRegistry registry_;
    platform::script::RunnerSettings runner_settings_;
    std::optional<platform::Scene> scene_;
    std::optional<platform::script::Runner> runner_;
};

}  // namespace scene_testing
