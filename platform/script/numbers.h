#pragma once
// Strict number parsing for script lines and command-line options: the whole text must be the number,
// with no sign prefix, spaces or trailing characters; reals must be finite.

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace platform::script {

template <class T>
std::optional<T> parse_number(std::string_view text) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "parse_number: T must be a number type");
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, err] = std::from_chars(text.data(), end, value);
    if (text.empty() || err != std::errc{} || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Digits only: a count, whether or not it fits.
inline bool is_whole_number(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A count of frames, steps or rounds: a whole number, 0 or more.
inline std::optional<int> parse_count(std::string_view text) {
    auto value = parse_number<int>(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

}  // namespace platform::script
