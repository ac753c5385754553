#pragma once
// What this game puts in a replay beyond the engine's frames: the stored values a run reads, how it
// began, and the figures of its result.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/replay.h"

namespace platform {
class Scene;
}

namespace run_replay {

// The game and its version, as replays name them: a replay plays only in the game that recorded it.
const char* GameVersion();

// The result's figures, in the order a replay keeps them.
struct Result {
    std::int64_t score = 0;
    std::int64_t blocks = 0;  // knocked out
    std::int64_t maxCombo = 0;
    std::int64_t level = 0;
    friend bool operator==(const Result&, const Result&) = default;
};

std::vector<std::int64_t> Figures(const Result& result);
// Nothing unless there are exactly the four figures.
std::optional<Result> FromFigures(const std::vector<std::int64_t>& figures);
// The run's result as the scene holds it while the result opens.
Result ReadResult(platform::Scene& scene);

// What the runs before leave to the next beyond the store: the knife launcher's count towards its
// next launch, which a run's reset keeps.
std::vector<std::int64_t> ReadCarry();
// False, changing nothing, for values this game never carries.
bool RestoreCarry(const std::vector<std::int64_t>& carry);
// Whether they are values it could carry.
bool CarryInRange(const std::vector<std::int64_t>& carry);

// The stored values a run reads (its level, the items owned, the sound switches, the layout, the
// depths the best-run pennant marks), as the scene's store holds them.
std::vector<std::pair<std::string, platform::PrefValue>> StoredForRun(const platform::Scene& scene);
// The first value a replay may not give a fresh store: a key outside those or of the wrong type.
std::optional<std::string> RefusedStoredValue(const platform::replay::Replay& replay);

}  // namespace run_replay
