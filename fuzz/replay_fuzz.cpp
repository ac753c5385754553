// The replay reader on any bytes: it never fails but with a reason, and what it reads writes and reads
// back the same. The first byte picks how the rest is given: 0, as a file; else as a payload, wrapped in
// a file with a true check, so that the payload's reader is reached past the check.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "check.h"
#include "platform/replay/replay_codec.h"
#include "wrapped_replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::vector<std::uint8_t> file =
        data[0] == 0 ? std::vector<std::uint8_t>(rest.begin(), rest.end()) : wrapped_replay(rest);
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
