#pragma once
// Between a game and whoever drives its scene while a replay is watched: the game asks to watch one in
// the scene's place, or to go back to the game, or to be built again with a challenge opened; the driver
// swaps the scenes between frames. While one is
// watched, the frames the driver gives go to the watcher (take_frame) instead of the scene's own step.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/handle.h"
#include "platform/replay/replay.h"
#include "platform/scene.h"
#include "platform/scene_system.h"

namespace platform::replay {

class WatchDesk final : public SceneSystem {
  public:
    explicit WatchDesk(Scene& /*scene*/) {}

    // Set by a driver that swaps scenes for a watch; none other offers one.
    bool offered = false;

    void watch(Replay replay) { wanted_ = std::move(replay); }
    void leave() { leaving_ = true; }
    // The replay asked for, once.
    std::optional<Replay> take_wanted() { return std::exchange(wanted_, std::nullopt); }
    bool leaving() const { return leaving_; }
    // The game built again, with the challenge in text opened as at launch.
    void open_challenge(std::string text) { challenge_ = std::move(text); }
    std::optional<std::string> take_challenge() { return std::exchange(challenge_, std::nullopt); }

    // Set by the watcher for as long as it plays the scene's frames.
    std::function<void(float real_seconds)> take_frame;
    // Set with it: the control a player's touch at a point (screen pixels) reaches, or null, and the
    // layer the watcher's own controls stand on, over whatever the replay shows. The watcher alone hears
    // the player.
    std::function<const Object*(Vec2 at)> control_at;
    Handle<Object> controls;
    // What it shows, for a snapshot of the state.
    struct Watched {
        int level = 0;
        int speed = 1;
        std::size_t frame = 0;   // recorded frames played
        std::size_t frames = 0;  // of the run's
    };
    std::optional<Watched> watched;

  private:
    std::optional<Replay> wanted_;
    bool leaving_ = false;
    std::optional<std::string> challenge_;
};

// One frame of the scene as a driver gives it: to the watcher while there is one.
inline void step_frame(Scene& scene, float real_seconds) {
    WatchDesk& desk = scene.system<WatchDesk>();
    if (desk.take_frame)
        desk.take_frame(real_seconds);
    else
        scene.step(real_seconds);
}

}  // namespace platform::replay
