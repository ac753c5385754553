#pragma once
// Whole-buffer compression in the zlib format: zlib itself natively, its port to JavaScript (pako) in
// the browser and under node, which writes and reads the same streams. The pages carry pako's deflate
// alone, for a smaller download: there stb's inflater, compiled in, reads the streams.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::replay {

// Nothing on a build without pako's deflate.
std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data);
// Nothing unless the stream is whole, undamaged and inflates to exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream, std::size_t size);
// CRC-32 (the zlib and PNG one).
std::uint32_t crc32(std::span<const std::uint8_t> data);

}  // namespace platform::replay
