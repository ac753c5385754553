#pragma once
// Opening a challenge (--challenge TEXT): before the game's scene is built, the challenger's replay, when
// the text carries one, is played in a scene of its own to learn their depth moment by moment, which the
// ghost pennant then follows.

#include <functional>
#include <string>
#include <vector>

#include "game/flow/challenge_run.h"
#include "platform/replay/replay.h"

namespace platform {
class Scene;
}

namespace scene {

// The challenger's depth by time since their run began, as the replay plays; empty when it does not
// play to its result or is longer than an hour. No game scene may be live while it runs.
std::vector<GhostStep> ghost_of(const platform::replay::Replay& replay);
// What opens the text in the built scene.
std::function<void(platform::Scene&)> read_challenge(const std::string& text);

}  // namespace scene
