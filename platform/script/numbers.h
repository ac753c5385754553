#pragma once
// Strict number parsing for script lines and command-line options: the whole text must be the number,
// with no sign prefix, spaces or trailing characters; reals must be finite. A number that is written
// well but does not fit its type parses to nothing too: is_whole_number and is_decimal tell the two
// apart, for an "out of range" message.

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::script {

// A decimal as the script and the options write one, whether or not a number type holds it: an optional
// minus, digits with at most one point, and an optional exponent. No plus sign, blanks, hexadecimal,
// infinities or NaN.
inline bool is_decimal(std::string_view text) {
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i - start;
    };
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// Floating-point from_chars is missing from the web toolchain's libc++, so reals go through strtof and
// strtod, behind is_decimal. A decimal the type cannot hold (too large, or too small to be a normal
// number of the type) is refused. The program never sets a locale, so the decimal point is always '.'.
template <class T>
std::optional<T> parse_real(std::string_view text) {
    if (!is_decimal(text)) return std::nullopt;
    const std::string copy(text);
    char* stop = nullptr;
    errno = 0;
    const T value =
        std::is_same_v<T, float> ? std::strtof(copy.c_str(), &stop) : std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    if (value != 0 && std::abs(value) < std::numeric_limits<T>::min()) return std::nullopt;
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
