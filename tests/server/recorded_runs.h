#pragma once
// Genuine runs, recorded by the game itself (the real executable, headless, the bot playing), and the
// figures their replays claim.

#include <cstdint>
#include <string>
#include <vector>

namespace server_test {

using Bytes = std::vector<std::uint8_t>;

// `count` runs from the menu on Easy, each its own column, or with a date, that day's column (Btn_Daily)
// each time; throws when the game does not record them all.
std::vector<Bytes> RecordRuns(int count, const std::string& daily = "");

struct Claim {
    std::int64_t score = 0;
    std::int64_t level = 0;
};
Claim ClaimOf(const Bytes& replay);

}  // namespace server_test
