#pragma once
// A challenge: the column a run was played on (its level and the random source's state as it began),
// the challenger's score, and, when it fits, the replay of their run. Its text, the one format that goes
// on the clipboard, in a link's fragment (after "#challenge=") and to --challenge:
//
//     blockfall:challenge:v1:<level>:<seed>:<score>[:<replay>]
//
// level 0 to 3, seed and score in decimal, the replay file in unpadded base64url (at most 32 KiB of it).
// The text comes from outside: Read() bounds every field before decoding it and checks the replay's
// CRC, that this game can play it, and that it is of that very run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace challenge {

constexpr std::size_t kMaxReplayBytes = 32u << 10;
constexpr std::size_t kMaxTextBytes = 64 + (kMaxReplayBytes * 4 + 2) / 3;
constexpr std::int64_t kMaxScore = 2147483647;

struct Challenge {
    int level = 0;
    std::uint64_t seed = 0;
    std::int64_t score = 0;
    std::vector<std::uint8_t> replay;  // the replay file; empty without one
    friend bool operator==(const Challenge&, const Challenge&) = default;
};

// The replay is left out when it is longer than kMaxReplayBytes.
std::string Write(const Challenge& challenge);
// Nothing, with the reason in error, for a text that is not a whole, consistent challenge of this game.
std::optional<Challenge> Read(std::string_view text, std::string& error);

}  // namespace challenge
