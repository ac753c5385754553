#pragma once
// A submitted run is ranked only by what it reproduces: the replay is read with the game's own reader
// and played back with the game's own code, headless, in a freshly built scene.

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "platform/replay/replay.h"

namespace server {

struct Verified {
    std::int64_t level = 0;  // 0..3
    std::int64_t score = 0;
    std::uint64_t seed = 0;  // the column's, as the first run of the replay began
    std::uint32_t earlierRuns = 0;
    std::size_t frames = 0;
};

struct Refusal {
    int status = 400;
    std::string reason;
};

// The file read and checked by everything but playing it: the reader's bounds and check, the versions,
// what this game can play.
std::variant<platform::replay::Replay, Refusal> Read(std::span<const std::uint8_t> file);
// Played back; safe to call from any thread: playbacks run one at a time (see verifier.cpp).
std::variant<Verified, Refusal> Play(const platform::replay::Replay& replay);
// Both.
std::variant<Verified, Refusal> Verify(std::span<const std::uint8_t> file);

}  // namespace server
