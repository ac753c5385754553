#pragma once
// SHA-256 (OpenSSL's libcrypto) as lowercase hex. A player's key is 128 random bits made by the
// device, so its hash needs no salt: there is no dictionary of likely keys to try.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace server {

std::string Sha256Hex(std::span<const std::uint8_t> bytes);
std::string Sha256Hex(std::string_view text);

}  // namespace server
