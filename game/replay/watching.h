#pragma once
// A replay watched in the fresh scene it plays in: each frame its driver gives plays the next recorded
// frame, or two at 2x (Btn_WatchSpeed); Btn_WatchSkip plays the rest at once, to the recorded result;
// Btn_WatchExit asks the driver for the game back. The player's own touches reach only these three: the
// recorded input alone plays the run, and the scene's store is the replay's, in memory.
//
//     Watching watching(scene, std::move(replay), controls, speed_label);   // after the scene is built

#include <memory>

#include "game/replay/run_player.h"
#include "platform/handle.h"
#include "platform/replay/replay.h"
#include "platform/touch.h"

namespace platform {
class Object;
class Scene;
class UiText;
}  // namespace platform

class Watching {
  public:
    // controls: the three controls' parent, shown between the played frames only, so that no recorded
    // touch meets them.
    Watching(platform::Scene& scene, platform::replay::Replay replay, platform::Object& controls,
             platform::Handle<platform::UiText> speedLabel);
    ~Watching();
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

    int Speed() const { return speed_; }

  private:
    void Frame(float real_seconds);
    // The watch's own control a touch at `at` reaches, or null: nothing else hears the player.
    const platform::Object* ControlAt(platform::Vec2 at) const;
    void Press(platform::Vec2 at);
    void Play(std::size_t frames);
    void Show();

    platform::Scene& scene_;
    platform::replay::Replay replay_;
    platform::Object& controls_;
    platform::Handle<platform::UiText> speedLabel_;
    std::unique_ptr<RunPlayer> player_;
    std::vector<platform::TouchEvent> own_;
    int speed_ = 1;
    bool skip_ = false;
};
