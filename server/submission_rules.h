#pragma once
// What a submission's fields must be before anything is played or stored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// 1 to 16 of ASCII letters, digits, space, '-' or '_'.
bool ValidName(std::string_view name);
// 32 lowercase hex digits: the device's random 128-bit key.
bool ValidKey(std::string_view key);
// A real calendar date written YYYY-MM-DD.
bool ValidDate(std::string_view date);

// The board of a level 0..3 ("Easy", "Normal", "Hard", "Impossible"); nothing for another number.
std::optional<std::string> BoardOfLevel(std::int64_t level);
bool ValidLevelBoard(std::string_view board);

}  // namespace server
