#pragma once
// A replay file holding the given payload with a true check, so that a fuzz target reaches the payload's
// reader past the check.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/replay/deflate.h"
#include "platform/replay/replay_codec.h"

inline std::vector<std::uint8_t> wrapped_replay(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> file = {'B', 'F', 'R', 'P', platform::replay::kFormatVersion};
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(payload.size() >> (8 * i)));
    const auto packed = platform::replay::compress(payload);
    file.insert(file.end(), packed.begin(), packed.end());
    const std::uint32_t crc = platform::replay::crc32(file);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return file;
}
