// The challenge-link reader on any text: it never fails but with a reason, and what it reads writes back
// the very text it read. The first byte picks how the rest is given: 0, as the text; 1, as a replay file;
// else as a replay's payload, wrapped in a file with a true check. A replay goes in a link whose level,
// seed and score are its own when it has them, so that the replay's checks are reached past the fields'.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "check.h"
#include "game/replay/challenge_link.h"
#include "game/replay/run_replay.h"
#include "platform/base64url.h"
#include "platform/replay/replay_codec.h"
#include "wrapped_replay.h"

namespace {

std::string linked(std::span<const std::uint8_t> file) {
    challenge::Challenge fields;
    std::string ignored;
    if (const auto replay = platform::replay::decode(file, ignored)) {
        fields.seed = replay->clock.random;
        if (const auto result = run_replay::FromFigures(replay->result)) {
            fields.level = result->level;
            fields.score = result->score;
        }
    }
    return "blockfall:challenge:v1:" + std::to_string(fields.level) + ":" + std::to_string(fields.seed) +
           ":" + std::to_string(fields.score) + ":" + platform::base64url_encode(file);
}

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string text = data[0] == 0
                                 ? std::string(reinterpret_cast<const char*>(rest.data()), rest.size())
                             : data[0] == 1 ? linked(rest)
                                            : linked(wrapped_replay(rest));
    std::string error;
    const auto read = challenge::Read(text, error);
    if (!read) {
        check(!error.empty() && is_short_printable(error, 300), "a refusal says why, in one short line");
        return 0;
    }
    check(read->level >= 0 && read->level <= 3 && read->score >= 0 && read->score <= challenge::kMaxScore,
          "what is read is in bounds");
    check(read->replay.size() <= challenge::kMaxReplayBytes, "a replay read fits in a link");
    const std::string written = challenge::Write(*read);
    check(written == trimmed(text), "what is read writes back the same");
    const auto again = challenge::Read(written, error);
    check(again.has_value() && *again == *read, "what is written reads back the same");
    return 0;
}
