#pragma once
// Base64 with the URL- and file-safe alphabet ('-' and '_'), unpadded: text that passes through a link's
// fragment and a clipboard unchanged.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string base64url_encode(std::span<const std::uint8_t> bytes);
// Nothing for a character outside the alphabet, padding, or a length no encoding has.
std::optional<std::vector<std::uint8_t>> base64url_decode(std::string_view text);

}  // namespace platform
