// The replay reader on any bytes: it never fails but with a reason, and what it reads writes and reads
// back the same. The first byte picks how the rest is given: 0, as a file; else as a payload, wrapped in
// a file with a true check, so that the payload's reader is reached past the check.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "check.h"
#include "platform/replay/deflate.h"
#include "platform/replay/replay_codec.h"

namespace {

std::vector<std::uint8_t> wrapped(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> file = {'B', 'F', 'R', 'P', platform::replay::kFormatVersion};
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(payload.size() >> (8 * i)));
    const auto packed = platform::replay::compress(payload);
    file.insert(file.end(), packed.begin(), packed.end());
    const std::uint32_t crc = platform::replay::crc32(file);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::vector<std::uint8_t> file =
        data[0] == 0 ? std::vector<std::uint8_t>(rest.begin(), rest.end()) : wrapped(rest);
    std::string error;
    const auto replay = platform::replay::decode(file, error);
    if (!replay) {
        check(is_short_printable(error, 200) && !error.empty(), "a refusal says why, in one short line");
        return 0;
    }
    const auto again = platform::replay::encode(*replay, error);
    check(again.has_value(), "what was read can be written");
    const auto back = platform::replay::decode(*again, error);
    check(back.has_value() && *back == *replay, "what was written reads back the same");
    return 0;
}
