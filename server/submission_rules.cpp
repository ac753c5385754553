#include "submission_rules.h"

#include <array>

#include "platform/calendar.h"

namespace server {

namespace {

constexpr std::size_t kMaxNameLength = 16;
constexpr std::size_t kKeyLength = 32;
constexpr std::array<const char*, 4> kBoards = {"Easy", "Normal", "Hard", "Impossible"};
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (Digit(c)) return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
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

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        if (padding == 1 && text[i + 2] == '=') return std::nullopt;  // "x=y=" is no padding
        std::uint32_t group = 0;
        for (int j = 0; j < 4 - padding; ++j) {
            const int value = Sextet(text[i + j]);
            if (value < 0) return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        group <<= 6 * padding;
        // The bits a padded group leaves over must be zero: one text per byte string.
        if ((padding == 1 && (group & 0xFF)) || (padding == 2 && (group & 0xFFFF))) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) group |= bytes[i + 2];
        for (std::size_t j = 0; j < 4; ++j) text += j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=';
    }
    return text;
}

std::optional<std::string> BoardOfLevel(std::int64_t level) {
    if (level < 0 || level >= static_cast<std::int64_t>(kBoards.size())) return std::nullopt;
    return kBoards[static_cast<std::size_t>(level)];
}

bool ValidLevelBoard(std::string_view board) {
    for (const char* name : kBoards)
        if (board == name) return true;
    return false;
}

}  // namespace server
