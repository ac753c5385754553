#pragma once
// Base64 in its two forms. Each byte string has exactly one text in each: a decoder refuses any other.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The URL- and file-safe alphabet ('-' and '_'), unpadded: text that passes through a link's fragment and
// a clipboard unchanged.
std::string base64url_encode(std::span<const std::uint8_t> bytes);
// Nothing for a character outside the alphabet, padding, or a length no encoding has.
std::optional<std::vector<std::uint8_t>> base64url_decode(std::string_view text);

// The standard alphabet ('+' and '/'), padded with '=' to whole groups of four, as JSON carries bytes.
std::string base64_encode(std::span<const std::uint8_t> bytes);
// Nothing for a character outside the alphabet, padding anywhere but the end or of the wrong length.
std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}  // namespace platform
