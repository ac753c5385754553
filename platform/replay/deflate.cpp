#include "platform/replay/deflate.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <climits>
#include <cstdlib>

// The pages carry no pako: stb's deflater and inflater, private to this file, write and read replays
// there.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop
#else
#include <zlib.h>
#endif

namespace platform::replay {

#ifdef __EMSCRIPTEN__

namespace {

// pako is bound to Module.blockfallPako by the build's pre-js. Each returns the output's length, or
// -1 when it does not fit `capacity` (or, inflating, the stream is damaged or of another length).
// clang-format off
EM_JS(int, pako_present, (), { return Module.blockfallPako ? 1 : 0; });
EM_JS(int, pako_inflater_present, (), { return Module.blockfallPako && Module.blockfallPako.Inflate ? 1 : 0; });
EM_JS(int, pako_deflate, (const std::uint8_t* data, int size, std::uint8_t* out, int capacity), {
    const packed = Module.blockfallPako.deflate(HEAPU8.subarray(data, data + size));
    if (packed.length > capacity) return -1;
    HEAPU8.set(packed, out);
    return packed.length;
});
EM_JS(int, pako_inflate, (const std::uint8_t* data, int size, std::uint8_t* out, int capacity), {
    // Fed a piece at a time, so that a stream that would inflate far beyond capacity stops early.
    const inflater = new Module.blockfallPako.Inflate();
    let total = 0;
    let over = false;
    inflater.onData = (chunk) => {
        if (total + chunk.length > capacity) {
            over = true;
            return;
        }
        HEAPU8.set(chunk, out + total);
        total += chunk.length;
    };
    const piece = 16384;
    let fed = 0;
    while (fed < size && !over && !inflater.ended) {
        const end = Math.min(size, fed + piece);
        inflater.push(HEAPU8.subarray(data + fed, data + end), end === size);
        fed = end;
    }
    const whole = inflater.ended && inflater.err === 0 && inflater.strm.avail_in === 0 && fed === size;
    return whole && !over && total === capacity ? total : -1;
});
// clang-format on

std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return b << 16 | a;
}

// stb checks neither the stream's own check value nor that nothing follows it: its last four bytes must
// be the check of what it gave.
bool stb_inflate(std::span<const std::uint8_t> stream, std::vector<std::uint8_t>& out) {
    const int given = stbi_zlib_decode_buffer(
        reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
        reinterpret_cast<const char*>(stream.data()), static_cast<int>(stream.size()));
    if (given < 0 || static_cast<std::size_t>(given) != out.size() || stream.size() < 4) return false;
    const std::uint8_t* tail = stream.data() + stream.size() - 4;
    const std::uint32_t check = std::uint32_t{tail[0]} << 24 | std::uint32_t{tail[1]} << 16 |
                                std::uint32_t{tail[2]} << 8 | std::uint32_t{tail[3]};
    return check == adler32(out);
}

// stb's deflater gives other bytes than zlib's (its codes are fixed ones), in the same format: zlib,
// pako and stb read them alike.
std::vector<std::uint8_t> stb_deflate(std::span<const std::uint8_t> data) {
    if (data.size() > static_cast<std::size_t>(INT_MAX)) return {};
    int size = 0;
    unsigned char* packed =
        stbi_zlib_compress(const_cast<unsigned char*>(data.data()), static_cast<int>(data.size()), &size, 8);
    if (packed == nullptr) return {};
    std::vector<std::uint8_t> out(packed, packed + size);
    std::free(packed);
    return out;
}

}  // namespace

std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data) {
    if (pako_present() == 0) return stb_deflate(data);
    // A zlib stream of incompressible data grows by at most 5 bytes per 16 KiB block and 6 in all.
    std::vector<std::uint8_t> out(data.size() + data.size() / 1000 + 64);
    const int size =
        pako_deflate(data.data(), static_cast<int>(data.size()), out.data(), static_cast<int>(out.size()));
    out.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return out;
}

std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    if (pako_inflater_present() == 0) {
        if (!stb_inflate(stream, out)) return std::nullopt;
        return out;
    }
    if (pako_inflate(stream.data(), static_cast<int>(stream.size()), out.data(), static_cast<int>(size)) < 0)
        return std::nullopt;
    return out;
}

std::uint32_t crc32(std::span<const std::uint8_t> data) {
    // Bit by bit: replays are small and checked once.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

#else

std::vector<std::uint8_t> compress(std::span<const std::uint8_t> data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::optional<std::vector<std::uint8_t>> decompress(std::span<const std::uint8_t> stream, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&z, Z_FINISH);
    // Whole: the stream ends, fills the buffer exactly and leaves no byte after it.
    const bool whole = status == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    return out;
}

std::uint32_t crc32(std::span<const std::uint8_t> data) {
    return static_cast<std::uint32_t>(::crc32(0L, data.data(), static_cast<uInt>(data.size())));
}

#endif

}  // namespace platform::replay
