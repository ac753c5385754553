#pragma once
// Replay files on disk. A replay is written whole beside its name first, flushed and renamed over it,
// so that a crash leaves the old file or the new one; one is read only as a regular file of a bounded
// size, so that a folder, a device or a pipe named by mistake is refused rather than waited on.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::replay {

// False with the reason in error.
bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
// Nothing with the reason in error: not there, not a regular file, unreadable or too long.
std::optional<std::vector<std::uint8_t>> read_file(const std::string& path, std::string& error);

}  // namespace platform::replay
