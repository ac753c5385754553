#pragma once
// Records every run of a scene as a replay, from the frame in which it began to the one in which its
// result opened. A run begun from the menu starts a replay of its own. One begun by "Play again", or
// by a restart from the pause dialog, is kept with the runs before it back to that menu start: the run
// before leaves its column's generator, its contacts and its clocks to the next, so only playing it
// too gives the same run again.
//
//     ReplayRecorder recorder(scene, [](platform::replay::Replay replay) { ... });

#include <functional>
#include <optional>
#include <vector>

#include "platform/replay/replay.h"

namespace platform {
class Scene;
}

class ReplayRecorder {
  public:
    using Finished = std::function<void(platform::replay::Replay)>;

    // After the scene is built; the scene must outlive the recorder.
    ReplayRecorder(platform::Scene& scene, Finished finished);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  private:
    void FrameBegins();
    void RunStarting();
    void ResultShown();

    platform::Scene& scene_;
    Finished finished_;
    // The frame beginning now, and what stood as it began.
    platform::replay::Frame frame_;
    std::vector<platform::TouchEvent> held_;
    std::vector<platform::TouchEvent> carried_;
    bool away_ = false;
    bool afterResult_ = false;   // the result was open as this frame or the one before began
    bool resultBefore_ = false;  // as the one before began
    bool focusWanted_ = true;
    std::optional<platform::replay::Replay> run_;  // since the last start from the menu
};
