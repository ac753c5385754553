/*
 * Turns script lines into frames by way of a queue of planned frames. step runs commands until one
 * plans frames or fails, then plays a single frame of the plan. Touches queued by a command wait
 * until the next run_frames attaches them to its first frame. The first failure is kept and stops
 * the run.
 */
#include "platform/script/runner.h"

#include "platform/replay/watch_desk.h"
#include "platform/scene.h"
#include "platform/script/excerpt.h"

namespace platform::script {

Runner::Runner(Scene& scene, const Script& script, const CommandRegistry& registry, Trace& trace,
               const RunnerSettings& settings)
    : scene_(&scene), script_(script), registry_(registry), trace_(trace), settings_(settings) {
}

Vec2 Runner::screen_size() const {
    return {static_cast<float>(settings_.width), static_cast<float>(settings_.height)};
}

bool Runner::step() {
    while (!error_ && plan_.empty()) {
        if (next_line_ >= script_.lines.size()) return false;
        const ScriptLine& line = script_.lines[next_line_++];
        current_line_ = line.number;
        const Command* command = registry_.find(line.command);
        if (!command) {
            fail("unknown command " + excerpt(line.command));
            break;
        }
        command->run(*this, line);
    }
    if (error_) return false;

    // The hook may call run_frames while this reference is in use; push_back on a deque leaves
    // references to its elements valid.
    PlannedFrames& next = plan_.front();
    for (const TouchEvent& e : next.touches) scene_->input().queue(e);
    // Without this, a plan of 60 frames would queue its first frame's touches 60 times.
    next.touches.clear();
    if (next.before_each) {
        in_hook_ = true;
        next.before_each(*this);
        in_hook_ = false;
    }
    if (--next.count == 0) plan_.pop_front();  // after the hook, which may plan more frames behind it
    replay::step_frame(*scene_, static_cast<float>(settings_.dt));
    ++frames_run_;
    if (swap_) {
        if (Scene* swapped = swap_()) {
            scene_ = swapped;
            loose_touches_.clear();  // meant for the scene put away
        }
    }
    return true;
}

void Runner::queue_touch(const TouchEvent& event) {
    // A hook runs just before its frame, so its touches go straight to the scene; kept loose, they
    // would wait for a later run_frames.
    if (in_hook_)
        scene_->input().queue(event);
    else
        loose_touches_.push_back(event);
}

void Runner::run_frames(std::int64_t count, FrameHook before_each) {
    // step lowers count before testing it for 0, so a planned count must be at least 1. Loose
    // touches stay for the next call.
    if (count <= 0) return;
    if (count > kMaxCommandFrames) {
        fail("a command asked for " + std::to_string(count) + " frames; at most " +
             std::to_string(kMaxCommandFrames) + " are run for one command");
        return;
    }
    plan_.push_back({std::move(loose_touches_), count, std::move(before_each)});
    loose_touches_.clear();
}

void Runner::fail(std::string message) {
    // A hook's failure also lands on the line that planned its frames, as no further line is read
    // while the plan holds any.
    if (!error_) error_ = ScriptError{current_line_, std::move(message)};
}

}  // namespace platform::script

namespace platform::script {

Scene* Runner::renew_scene(std::unique_ptr<PrefStore> prefs, const std::function<void(Scene&)>& prepare) {
    if (!renewal_) return nullptr;
    loose_touches_.clear();  // meant for the scene put away
    scene_ = &renewal_(std::move(prefs), prepare);
    return scene_;
}

}  // namespace platform::script
