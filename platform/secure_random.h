#pragma once
// Bytes from the system's own random source, for what must not be guessed (the player's key): the
// kernel's on the desktop, the browser's crypto.getRandomValues on the web (both through getentropy).

#include <cstdint>
#include <span>

namespace platform {

// False when the system gives none.
bool secure_random(std::span<std::uint8_t> out);

}  // namespace platform
