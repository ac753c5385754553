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

#include "harness/script_commands.h"
#include "platform/scene.h"
#include "platform/script/runner.h"
#include "platform/script/script.h"
#include "platform/script/scripted_run.h"
#include "scene/game_scene.h"
#include "scene/watch_setup.h"
#include "scene/world_setup.h"

namespace scene_testing {

struct RunSettings {
    std::uint64_t seed = 1;
    int width = 1080;
    int height = 1920;
    std::vector<std::pair<std::string, int>> stored{};  // written before the scene is built
    std::vector<std::pair<std::string, std::string>> stored_text{};
    double dt = 1.0 / 60.0;    // seconds per frame
    bool menu_extras = false;  // WATCH BEST and WORLD on the menu, as the game's drivers add them
};

class GameRun {
  public:
    explicit GameRun(const std::string& script_text, const RunSettings& settings = {})
        : run_(platform::script::parse_script(script_text, "test.txt"),
               {settings.dt, settings.width, settings.height}, {},
               {harness::add_game_commands, [this, stored = settings.stored, text = settings.stored_text,
                                             extras = settings.menu_extras](platform::Scene& scene) {
                    for (const auto& [key, value] : stored) scene.prefs().set_int(key, value);
                    for (const auto& [key, value] : text) scene.prefs().set_string(key, value);
                    parts = scene::build_game_scene(scene);
                    if (!extras) return;
                    scene::add_watch_best(scene);
                    scene::add_world_boards(scene);
                }}) {
        if (run_.problem()) ADD_FAILURE() << describe(run_.script(), *run_.problem());
        run_.start(settings.seed, {}, out_);
    }

    platform::Scene& scene() { return run_.scene(); }
    platform::script::Runner& runner() { return run_.runner(); }

    // One frame, after the script lines before it; false once the script has ended.
    bool step() { return run_.runner().step(); }
    void run_to_end() {
        run_to_end_allowing_failure();
        if (runner().error()) ADD_FAILURE() << describe(run_.script(), *runner().error());
    }
    void run_to_end_allowing_failure() {
        while (step()) {
        }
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
    std::ostringstream out_;  // outlives the trace that writes to it
    platform::script::ScriptedRun run_;
};

}  // namespace scene_testing
