#pragma once
// Strict number parsing for script lines and command-line options: the whole text must be the number,
// with no sign prefix, spaces or trailing characters; reals must be finite.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::script {

// Floating-point from_chars is missing from the web toolchain's libc++, so reals go through strtof and
// strtod with their extras refused: leading blanks, a plus sign, hexadecimal, infinities and NaN. The
// program never sets a locale, so the decimal point is always '.'.
template <class T>
std::optional<T> parse_real(std::string_view text) {
    const std::string_view unsigned_part = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (unsigned_part.empty() ||
        !(std::isdigit(static_cast<unsigned char>(unsigned_part.front())) || unsigned_part.front() == '.'))
        return std::nullopt;
    for (char c : unsigned_part)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != 'e' && c != 'E' && c != '-' &&
            c != '+')
            return std::nullopt;
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const T value =
        std::is_same_v<T, float> ? std::strtof(copy.c_str(), &stop) : std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> parse_number(std::string_view text) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>,
                  "parse_number: T must be a number type");
    if constexpr (std::is_floating_point_v<T>) {
        return parse_real<T>(text);
    } else {
        T value{};
        const char* end = text.data() + text.size();
        auto [ptr, err] = std::from_chars(text.data(), end, value);
        if (text.empty() || err != std::errc{} || ptr != end) return std::nullopt;
        return value;
    }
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
