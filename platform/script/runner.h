#pragma once
// Drives a scene from a checked script, one frame per step(), at a fixed frame time. A headless run
// calls step() until it returns false; a window calls it once per displayed frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/script/command_registry.h"
#include "platform/script/script.h"
#include "platform/script/trace.h"
#include "platform/touch.h"

namespace platform {
class Scene;
}

namespace platform::script {

// No command runs more frames than this: at a tiny --dt a command of seconds would never end.
constexpr std::int64_t kMaxCommandFrames = 100'000'000;

struct RunnerSettings {
    double dt = 1.0 / 60.0;  // simulated seconds per frame
    int width = 1080;        // screen pixels
    int height = 1920;
};

class Runner {
  public:
    // Called before each frame of a run_frames call, to queue that frame's touches (a bot's play).
    using FrameHook = std::function<void(Runner&)>;
    // Puts the scene away and makes a fresh one on the given store, prepared before it is built.
    using SceneRenewal =
        std::function<Scene&(std::unique_ptr<PrefStore>, const std::function<void(Scene&)>&)>;

    // Everything passed must outlive the runner.
    Runner(Scene& scene, const Script& script, const CommandRegistry& registry, Trace& trace,
           const RunnerSettings& settings);

    // Runs the script's commands up to the next frame, then that frame. False once the script has
    // ended or a command failed (see error()); no frame ran then.
    bool step();

    const std::optional<ScriptError>& error() const { return error_; }
    std::uint64_t frames_run() const { return frames_run_; }

    // For commands.
    Scene& scene() { return *scene_; }
    const Script& script() const { return script_; }
    Trace& trace() { return trace_; }
    const RunnerSettings& settings() const { return settings_; }
    Vec2 screen_size() const;
    // For the next frame that runs; inside a frame hook, for that hook's frame.
    void queue_touch(const TouchEvent& event);
    // Asks for count more frames after those already asked for.
    void run_frames(std::int64_t count, FrameHook before_each = {});
    // Ends the run after the current command, with this message on its line.
    void fail(std::string message);
    // For a command that plays in a game of its own (a replay): the fresh scene, which the commands
    // after it act on; null where the run cannot have one (a window's).
    Scene* renew_scene(std::unique_ptr<PrefStore> prefs, const std::function<void(Scene&)>& prepare);
    void set_renewal(SceneRenewal renewal) { renewal_ = std::move(renewal); }

  private:
    struct PlannedFrames {
        std::vector<TouchEvent> touches;  // for the first of them
        std::int64_t count;
        FrameHook before_each;
    };

    Scene* scene_;
    const Script& script_;
    const CommandRegistry& registry_;
    Trace& trace_;
    RunnerSettings settings_;

    std::size_t next_line_ = 0;
    int current_line_ = 0;
    std::deque<PlannedFrames> plan_;
    std::vector<TouchEvent> loose_touches_;  // queued with no frame asked for yet
    bool in_hook_ = false;
    std::optional<ScriptError> error_;
    std::uint64_t frames_run_ = 0;
    SceneRenewal renewal_;
};

}  // namespace platform::script
