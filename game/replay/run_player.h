#pragma once
// Plays a replay back through a host: in a freshly built scene, the run begins as it began (a tap on the
// menu), the clock and the random source are put back as they stood at that moment, and every frame is
// given the time and the input it had, up to the result the replay is of.
//
//     if (auto why = Unplayable(replay)) ...;
//     ... build a scene on StoreFor(replay), its screen prepared by PrepareScene(scene, replay) ...
//     Playback outcome = PlayBack(scene, host, replay);

#include <memory>
#include <optional>
#include <string>

#include "game/replay/run_replay.h"
#include "platform/prefs.h"
#include "platform/replay/replay.h"

namespace platform {
class Host;
class Scene;
}  // namespace platform

struct Playback {
    bool started = false;                      // the run began in the first frame
    std::size_t frames = 0;                    // frames played of the replay's
    std::optional<run_replay::Result> result;  // as the replay's result opened
    std::size_t resultFrame = 0;               // the frame it opened in (1 for the first)
    std::uint32_t results = 0;                 // results opened, the earlier runs' too
};

// Why this game cannot play the replay (another game or version, a stored value it may not set, a
// result not of this game), or nothing.
std::optional<std::string> Unplayable(const platform::replay::Replay& replay);
// A store holding the replay's values, for the fresh scene.
std::unique_ptr<platform::PrefStore> StoreFor(const platform::replay::Replay& replay);
// The screen and the motion wish, before the scene is built: its layout follows them.
void PrepareScene(platform::Scene& scene, const platform::replay::Replay& replay);
// Attaches the scene to the host, plays until the result opens or the frames run out, and detaches.
Playback PlayBack(platform::Scene& scene, platform::Host& host, const platform::replay::Replay& replay);
// Whether the playback reached the recorded result, in the replay's last frame.
bool Matched(const Playback& playback, const platform::replay::Replay& replay);
