#pragma once
// Whole-buffer compression in the zlib format: zlib itself natively, and under node its port to
// JavaScript (pako), which writes the same bytes. The pages carry no pako, for a smaller download:
// there stb's deflater and inflater, compiled in, write and read the streams.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::replay {

// Nothing when it cannot be compressed.
std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data);
// Nothing unless the stream is whole, undamaged and inflates to exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream, std::size_t size);
// CRC-32 (the zlib and PNG one).
std::uint32_t crc32(std::span<const std::uint8_t> data);

}  // namespace platform::replay
