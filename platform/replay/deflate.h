#pragma once
// Whole-buffer compression in the zlib format: zlib itself natively, its port to JavaScript (pako) in
// the browser and under node, which writes and reads the same streams.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::replay {

// False on a page built without pako: then compress() gives nothing.
bool can_compress();
// False on a page built with pako's deflate alone (the pages write replays, to send them, but read
// none): then decompress() refuses every stream.
bool can_decompress();
std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data);
// Nothing unless the stream is whole, undamaged and inflates to exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream, std::size_t size);
// CRC-32 (the zlib and PNG one).
std::uint32_t crc32(std::span<const std::uint8_t> data);

}  // namespace platform::replay
