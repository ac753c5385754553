#pragma once
// Each level's best run, kept as its replay on the scene's shelf under "best-LEVEL" (best-Easy, ...):
// a finished run that beat its level's best as it began replaces the one kept.

#include <optional>
#include <string>

#include "platform/replay/replay.h"

namespace platform {
class Scene;
}

namespace best_replay {

std::string Name(int level);
// Keeps the finished run's replay when it set a new best (one after "Play again" must also match the
// best the runs before it in the replay set); a write that fails is one error line.
void KeepIfBest(platform::Scene& scene, const platform::replay::Replay& replay);
// The level's kept replay, read, checked and playable; nothing when none is kept (why empty) or the one
// kept cannot be watched (why says so).
std::optional<platform::replay::Replay> Load(platform::Scene& scene, int level, std::string& why);

}  // namespace best_replay
