#pragma once
// The replay file: "BFRP", a format version byte, the payload's length (4 bytes, little-endian), the
// payload compressed in the zlib format, and a CRC-32 of everything before it (4 bytes, little-endian).
// The payload is a stream of unsigned LEB128 varints (signed values zigzagged, floats by their bits);
// a frame's time is kept as its change from the frame before, in microseconds where it is a whole number
// of them (a display's clock), else in its float's bits.
// A file comes from outside: decode() bounds and checks everything before it is used.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/replay/replay.h"

namespace platform::replay {

constexpr std::uint8_t kFormatVersion = 1;
// Bounds of what decode() accepts; encode() of a replay beyond them fails too.
constexpr std::size_t kMaxFileBytes = 4u << 20;
constexpr std::size_t kMaxPayloadBytes = 32u << 20;
constexpr std::size_t kMaxFrames = 1u << 20;  // over four hours at 60 frames a second
constexpr std::size_t kMaxEventsPerFrame = 64;
constexpr std::size_t kMaxPrefs = 64;
constexpr std::size_t kMaxTextBytes = 256;
constexpr std::size_t kMaxResultFigures = 16;  // and values carried over
constexpr int kMaxFinger = 63;
constexpr int kMaxScreenSide = 16384;

// Nothing when the replay is beyond the bounds above, with the reason in error.
std::optional<std::vector<std::uint8_t>> encode(const Replay& replay, std::string& error);
// Nothing for a file that is cut short, damaged, of another format version, too long or out of
// bounds anywhere, with the reason in error.
std::optional<Replay> decode(std::span<const std::uint8_t> file, std::string& error);

}  // namespace platform::replay
