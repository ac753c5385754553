#include "game/replay/replay_recorder.h"

#include "game/flow/game_manager.h"
#include "game/replay/run_replay.h"
#include "platform/app_events.h"
#include "platform/log.h"
#include "platform/motion_preference.h"
#include "platform/replay/replay_codec.h"
#include "platform/replay/scene_tape.h"
#include "platform/scene.h"
#include "platform/screen.h"

ReplayRecorder::ReplayRecorder(platform::Scene& scene, Finished finished)
    : scene_(scene), finished_(std::move(finished)) {
    scene_.on_frame_begin = [this](platform::Scene&) { FrameBegins(); };
    if (GameManager* manager = GameManager::instance.get()) {
        manager->onRunStarting = [this] { RunStarting(); };
        manager->onResultShown = [this] { ResultShown(); };
    }
}

ReplayRecorder::~ReplayRecorder() {
    scene_.on_frame_begin = nullptr;
    if (GameManager* manager = GameManager::instance.get()) {
        manager->onRunStarting = nullptr;
        manager->onResultShown = nullptr;
    }
}

void ReplayRecorder::FrameBegins() {
    held_ = platform::replay::fingers_down(scene_);
    carried_ = platform::replay::held_over(scene_);
    away_ = !scene_.system<platform::AppEvents>().focused();
    frame_ = platform::replay::frame_now(scene_, focusWanted_);
    const GameManager* manager = GameManager::instance.get();
    const platform::Object* result = manager ? manager->Dialog_TotalScore.get() : nullptr;
    const bool resultOpen = result && result->active_in_scene();
    // "Play again" closes the result at its tap and begins the next run the frame after.
    afterResult_ = resultOpen || resultBefore_;
    resultBefore_ = resultOpen;
    // Back on the menu no run can go on from the last: only "Play again" and a restart do.
    const bool menu = manager && !manager->MainMenu.empty() && manager->MainMenu.front() &&
                      manager->MainMenu.front()->active_in_scene();
    if (menu && !afterResult_) run_.reset();
    if (!run_) return;
    if (run_->frames.size() >= platform::replay::kMaxFrames) {
        platform::log::warning("replay: the run is too long to keep; it is not recorded");
        run_.reset();
        return;
    }
    run_->frames.push_back(frame_);
}

void ReplayRecorder::RunStarting() {
    // A run begun by "Play again" goes on in the replay of the runs before (none when they were not
    // recorded, and then neither is it).
    if (afterResult_) return;
    platform::replay::Replay run;
    run.game = run_replay::GameVersion();
    const platform::Screen& screen = scene_.system<platform::Screen>();
    run.width = screen.width();
    run.height = screen.height();
    run.density = screen.density();
    run.reduce_motion = scene_.system<platform::MotionPreference>().reduce();
    run.prefs = run_replay::StoredForRun(scene_);
    run.held = held_;
    run.carried = carried_;
    run.away = away_;
    run.lead_frames = scene_.time().frame - 1;
    run.clock = platform::replay::read_clock(scene_);
    run.carry = run_replay::ReadCarry();
    run.frames.push_back(frame_);
    run_ = std::move(run);
}

void ReplayRecorder::ResultShown() {
    if (!run_) return;
    platform::replay::Replay finished = *run_;
    finished.result = run_replay::Figures(run_replay::ReadResult(scene_));
    ++run_->earlier_runs;
    if (finished_) finished_(std::move(finished));
}
