#pragma once
// Records every run of a scene as a replay, from the frame in which it began to the one in which its
// result opened. A run abandoned for the menu is dropped; one restarted from the pause dialog goes on
// in the same replay, since the column carries its state over into the new run.
//
//     RunRecorder recorder(scene, [](platform::replay::Replay replay) { ... });

#include <functional>
#include <optional>
#include <vector>

#include "platform/replay/replay.h"

namespace platform {
class Scene;
}

class RunRecorder {
  public:
    using Finished = std::function<void(platform::replay::Replay)>;

    // After the scene is built; the scene must outlive the recorder.
    RunRecorder(platform::Scene& scene, Finished finished);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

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
    bool resultOpen_ = false;
    bool focusWanted_ = true;
    std::optional<platform::replay::Replay> run_;
};
