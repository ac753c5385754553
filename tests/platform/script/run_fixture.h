/*
 * Gives the script tests a complete small game to run in process. run_script writes the text to a
 * temporary file, passes it with the factory to run_headless and returns the status and both
 * output streams. The factory supplies the extra commands and the scene, in which touches reach
 * Player through the input and clicks reach it through the buttons. Player answers with log lines
 * at three levels, a sound and a vibration, so that a test can provoke each by choosing a finger.
 */
#pragma once
// A tiny scene for the script runner's tests: a player that logs its touches, strikes with a sound and
// a vibration when finger 0 lifts, a muted music loop that plays on start, and two buttons. Its
// factory adds a "dump" and a "bot N" command the way a game does.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/script/headless.h"
#include "platform/script/numbers.h"
#include "platform/script/runner.h"
#include "platform/script/trace.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "platform/vibration.h"

namespace platform::script::testing {

inline std::shared_ptr<const AudioClip> silent_clip(std::string name, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // The number of zero samples comes from the clip's own default rate, so the clip lasts the
    // requested time.
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sample_rate)), 0.0f);
    return clip;
}

class Player final : public Behaviour {
  public:
    // Not owned. It must be set before finger 0 lifts, since on_frame uses it without a null
    // check.
    AudioSource* hit = nullptr;
    void clicked() { log::info("clicked"); }

  protected:
    void on_start() override { log::info("started"); }
    void on_frame() override {
        for (const Touch& t : scene().input().touches()) {
            // A finger held still would otherwise log a line in each frame.
            if (t.phase == TouchPhase::stationary) continue;
            // Phases other than began and moved are logged as "ended".
            const char* phase = t.phase == TouchPhase::began   ? "began"
                                : t.phase == TouchPhase::moved ? "moved"
                                                               : "ended";
            log::info("frame " + std::to_string(scene().time().frame) + ": " + phase + " " +
                      format_decimal(t.position.x) + "," + format_decimal(t.position.y) + " finger " +
                      std::to_string(t.finger_id));
            if (t.phase != TouchPhase::ended) continue;
            // The finger number selects the effect: 0 plays and vibrates, 1 logs a warning, and
            // others log an error.
            if (t.finger_id == 0) {
                hit->play();
                scene().system<Vibration>().vibrate();
            } else if (t.finger_id == 1) {
                log::warning("finger 1 lifted");
            } else {
                log::error("finger " + std::to_string(t.finger_id) + " lifted");
            }
        }
    }
};

inline void add_button(Scene& scene, Player& player, std::string name, Vec2 position, bool active,
                       bool interactable = true) {
    Object& object = scene.create(std::move(name));
    UiRect& rect = object.add<UiRect>();
    rect.position = position;
    rect.size = {200, 100};
    Button& button = object.add<Button>();
    button.on_click.add(player, &Player::clicked);
    button.interactable = interactable;
    // Done last, after the components are added and set up, so a hidden button is built like the
    // others.
    object.set_active(active);
}

inline void build_fixture_scene(Scene& scene) {
    // Stays in scope until the function returns, so the whole scene is put together during its
    // lifetime.
    Scene::Build build(scene);
    AudioSource& music = scene.create("Music").add<AudioSource>();
    music.clip = silent_clip("Music", 2.0f);
    music.loop = music.mute = music.play_on_start = true;
    music.pitch = 1.85f;

    Object& object = scene.create("Player");
    AudioSource& hit = object.add<AudioSource>();
    hit.clip = silent_clip("Hit", 0.2f);
    hit.pitch = 1.1f;
    Player& player = object.add<Player>();
    // Both components sit on the same object, and the link has to be made by hand.
    player.hit = &hit;
    add_button(scene, player, "Btn_Play", {0, -400}, true);
    add_button(scene, player, "Btn_Hidden", {0, 400}, false);
    add_button(scene, player, "Btn_Locked", {300, 0}, true, false);
}

inline void add_fixture_commands(CommandRegistry& registry) {
    // A command consists of a name, a check that returns an empty string if the line is
    // acceptable, and the action.
    registry.add({"dump", [](const ScriptLine& line) { return check_arg_count(line, 0, 0, "dump"); },
                  [](Runner& runner, const ScriptLine&) {
                      runner.trace().dump({{"frame", runner.scene().time().frame}});
                  }});
    // Touches with finger 2 at (100, 100) on every other frame: down, up, down, ...
    registry.add({"bot",
                  [](const ScriptLine& line) {
                      // The count is checked before the argument is read, so args[0] exists on the
                      // next line.
                      if (auto e = check_arg_count(line, 1, 1, "bot N"); !e.empty()) return e;
                      return parse_count(line.args[0]) ? std::string()
                                                       : "bot: '" + line.args[0] + "' is not a frame count";
                  },
                  [](Runner& runner, const ScriptLine& line) {
                      // Shared, so the flag outlives this function and stays a single one even if
                      // the callback is copied.
                      auto down = std::make_shared<bool>(false);
                      // The count is dereferenced without a test, which relies on the check above
                      // having accepted the line.
                      runner.run_frames(*parse_count(line.args[0]), [down](Runner& r) {
                          *down = !*down;
                          // The flag is flipped first, so frame one presses. An odd count leaves
                          // the finger down: "bot 3" gives down, up, down.
                          r.queue_touch({*down ? TouchEventKind::down : TouchEventKind::up, 2, {100, 100}});
                      });
                  }});
}

inline SceneFactory fixture_factory() {
    return {add_fixture_commands, build_fixture_scene};
}

// A script file of its own for each call, removed with the object.
class ScriptFile {
  public:
    explicit ScriptFile(const std::string& text) {
        static std::atomic<int> counter{0};
        // The process id separates test processes that run side by side, and the counter separates
        // files within one process.
        path_ = std::filesystem::path(::testing::TempDir()) /
                ("runner_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".txt");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anyone reads it. Binary mode keeps line endings as written.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~ScriptFile() { std::filesystem::remove(path_); }
    // A copy would delete the same file a second time, and too early for the object still using
    // it.
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

inline RunResult run_script(const std::string& text, RunOptions options = {},
                            const SceneFactory& factory = fixture_factory()) {
    // Must live until run_headless returns, because its destructor deletes the script.
    ScriptFile file(text);
    // Overrides whatever the caller set for these two fields; seed, size, frame time and
    // preferences pass through.
    options.headless = true;
    options.script = file.path();
    std::ostringstream out, err;
    const int status = run_headless(options, factory, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace platform::script::testing
