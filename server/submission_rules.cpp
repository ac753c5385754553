/*
 * Checks the text fields of a submission and turns a level number into its board's name. The
 * functions keep no state and can be called in any order; the two that deal with boards share one
 * table, so a name given out for a level is accepted again when it comes back.
 */
#include "submission_rules.h"

#include <array>

#include "platform/calendar.h"

namespace server {

namespace {

constexpr std::size_t kMaxNameLength = 16;
constexpr std::size_t kKeyLength = 32;
constexpr std::array<const char*, 4> kBoards = {"Easy", "Normal", "Hard", "Impossible"};

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && !Digit(c) && c != ' ' && c != '-' && c != '_') return false;
    }
    return true;
}

bool ValidKey(std::string_view key) {
    if (key.size() != kKeyLength) return false;
    for (char c : key)
        if (!Digit(c) && !(c >= 'a' && c <= 'f')) return false;
    return true;
}

bool ValidDate(std::string_view date) {
    // day_number takes the form's digits and dashes where they belong and a real day of the month.
    return date.size() == 10 && platform::day_number(date).has_value();
}

std::optional<std::string> BoardOfLevel(std::int64_t level) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (level < 0 || level >= static_cast<std::int64_t>(kBoards.size())) return std::nullopt;
    return kBoards[static_cast<std::size_t>(level)];
}

bool ValidLevelBoard(std::string_view board) {
    for (const char* name : kBoards)
        if (board == name) return true;
    return false;
}

}  // namespace server
