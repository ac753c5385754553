/*
 * Turns a challenge into one line of colon-separated text and back. Writing joins the fields and
 * adds the replay only when there is one and it fits. Reading trims the text, bounds its length,
 * splits it and converts the fields in order, stopping at the first that is wrong with a reason
 * for the player. A replay, when present, is decoded last and compared with the level, seed and
 * score already read, so those must be filled in before it is checked.
 */
#include "game/replay/challenge_link.h"

#include <charconv>

#include "game/replay/run_player.h"
#include "platform/base64url.h"
#include "platform/replay/replay_codec.h"

namespace challenge {

namespace {

constexpr std::string_view kPrefix = "blockfall:challenge:";
constexpr std::string_view kVersion = "v1";
constexpr std::size_t kMaxNumberDigits = 20;  // a 64-bit seed

// Neighbouring colons and a colon at the end give empty fields, and an empty text gives one empty
// field: "v1:2:" becomes "v1", "2" and "". The list therefore has a first entry for Read() to look
// at, whatever the text.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) return fields;
        start = colon + 1;
    }
}

// Digits only: no sign, no space, no leading zero but for 0 itself.
template <class T>
std::optional<T> Number(std::string_view digits) {
    if (digits.empty() || digits.size() > kMaxNumberDigits || (digits.size() > 1 && digits[0] == '0'))
        return std::nullopt;
    // from_chars would take a minus sign, so the digits are checked first.
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Twenty digits can still be too large: 18446744073709551615 fits a 64-bit seed, while
    // 18446744073709551616 is out of range and gives nothing.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// That the replay is a playable run of this game, of the challenge's column and score.
bool CheckReplay(const Challenge& challenge, std::string& error) {
    std::string why;
    auto replay = platform::replay::decode(challenge.replay, why);
    if (!replay) return Fail(error, "its replay is damaged: " + why);
    if (auto unplayable = Unplayable(*replay))
        return Fail(error, "its replay cannot be played: " + *unplayable);
    const auto result = run_replay::FromFigures(replay->result);
    // The seed is compared with the random state at the start of the replay's first run. With
    // earlier runs in the replay, that state would not be the one the scored run began on, so only
    // a replay of a single run is accepted.
    if (replay->earlier_runs != 0 || replay->clock.random != challenge.seed)
        return Fail(error, "its replay is of another column");
    if (result->level != challenge.level || result->score != challenge.score)
        return Fail(error, "its replay ends on another level or score");
    return true;
}

}  // namespace

std::string Write(const Challenge& challenge) {
    std::string text = std::string(kPrefix) + std::string(kVersion) + ":" + std::to_string(challenge.level) +
                       ":" + std::to_string(challenge.seed) + ":" + std::to_string(challenge.score);
    // An oversized replay is dropped without a message, and the text is then a valid challenge of
    // four fields.
    if (!challenge.replay.empty() && challenge.replay.size() <= kMaxReplayBytes)
        text += ":" + platform::base64url_encode(challenge.replay);
    return text;
}

std::optional<Challenge> Read(std::string_view text, std::string& error) {
    text = Trimmed(text);
    // The length is checked before the text is split, which bounds the work done on a very long
    // paste.
    if (text.size() > kMaxTextBytes) {
        error = "it is longer than any challenge (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    if (!text.starts_with(kPrefix)) {
        error = "it is not a challenge";
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = Fields(text.substr(kPrefix.size()));
    if (fields.front() != kVersion) {
        error = "it is of another version of the game";
        return std::nullopt;
    }
    if (fields.size() < 4 || fields.size() > 5) {
        error = "it has " + std::to_string(fields.size()) + " fields; a challenge has 4 or 5";
        return std::nullopt;
    }
    Challenge challenge;
    // Asking for a single character keeps the level to one digit before it is converted.
    const auto level = fields[1].size() == 1 ? Number<int>(fields[1]) : std::nullopt;
    if (!level || *level > 3) {
        error = "its level is not 0 to 3";
        return std::nullopt;
    }
    challenge.level = *level;
    const auto seed = Number<std::uint64_t>(fields[2]);
    if (!seed) {
        error = "its seed is not a whole number below 2^64";
        return std::nullopt;
    }
    challenge.seed = *seed;
    const auto score = Number<std::int64_t>(fields[3]);
    if (!score || *score > kMaxScore) {
        error = "its score is not a whole number from 0 to " + std::to_string(kMaxScore);
        return std::nullopt;
    }
    challenge.score = *score;
    if (fields.size() == 5) {
        // Unpadded base64 needs four characters for three bytes, rounded up: 32768 bytes take
        // (131072 + 2) / 3 = 43691 characters. Checking the encoded length avoids decoding
        // something too large.
        if (fields[4].size() > (kMaxReplayBytes * 4 + 2) / 3) {
            error = "its replay is longer than 32 KiB";
            return std::nullopt;
        }
        auto bytes = platform::base64url_decode(fields[4]);
        // A text ending in a colon after the score has an empty fifth field and is refused here,
        // since Write() leaves out the colon along with the replay.
        if (!bytes || bytes->empty()) {
            error = "its replay is not base64url";
            return std::nullopt;
        }
        challenge.replay = std::move(*bytes);
        if (!CheckReplay(challenge, error)) return std::nullopt;
    }
    return challenge;
}

}  // namespace challenge
