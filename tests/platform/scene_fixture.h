#pragma once
// Small helpers for engine tests: a behaviour that records its hooks, and time
// stepped by hand.

#include <string>
#include <vector>

#include "platform/scene.h"

namespace platform::testing {

constexpr float kFrame = 1.0f / 60.0f;

inline void advance(Scene& scene, float seconds, float dt = kFrame) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) scene.step(dt);
}

// Appends "<name>.<hook>" to a shared journal for every lifecycle hook.
class Recorder : public Behaviour {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    int physics_ticks = 0;
    int frames = 0;

  protected:
    void on_created() override { note("created"); }
    void on_activated() override { note("activated"); }
    void on_start() override { note("start"); }
    void on_physics_tick() override { ++physics_ticks; }
    void on_frame() override { ++frames; }
    void on_deactivated() override { note("deactivated"); }
    void on_removed() override { note("removed"); }

  private:
    void note(const char* hook) { journal_.push_back(name_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace platform::testing
