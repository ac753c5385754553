#pragma once
// UTF-8 decoding that never fails: text from translations, saves or typing may hold bad bytes.

#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Each malformed piece (stray continuation byte, truncated, overlong or surrogate sequence, value past
// U+10FFFF) becomes one U+FFFD, and decoding resumes at the next byte that could start a character,
// so one bad byte never swallows the valid text after it.
std::u32string decode_utf8(std::string_view text);
// The character starting at byte `at`, moving `at` past it; for walking a text without a copy.
char32_t next_codepoint(std::string_view text, std::size_t& at);

}  // namespace platform
