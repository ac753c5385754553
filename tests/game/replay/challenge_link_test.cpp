// The challenge's text: what Write() makes Read() gives back, and a damaged or forged text is refused
// with its reason before anything of it is used.

#include "game/replay/challenge_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/replay/run_replay.h"
#include "platform/base64url.h"
#include "platform/replay/replay_codec.h"

namespace {

// Larger than the greatest signed 64-bit value, 9223372036854775807, so a seed that passed through
// a signed type would be caught.
constexpr std::uint64_t kSeed = 9531476423316924269ull;

// A replay file of a run on `level` from the column `seed` that ended on `score`.
std::vector<std::uint8_t> replay_file(int level, std::uint64_t seed, std::int64_t score) {
    platform::replay::Replay replay;
    // Has to be this game's version, or Read() refuses the replay as one that cannot be played
    // before it compares column, level or score.
    replay.game = run_replay::GameVersion();
    replay.width = 1080;
    replay.height = 1920;
    replay.clock.random = seed;
    platform::replay::Frame frame;
    frame.seconds = 1.0f / 60;
    replay.frames.resize(3, frame);
    // Score comes first and level last; Read() checks both against the numbers in the text.
    replay.result = run_replay::Figures({score, 10, 4, level});
    std::string error;
    auto file = platform::replay::encode(replay, error);
    EXPECT_TRUE(file) << error;
    // A failed encode is recorded above and gives an empty file, so the caller carries on without
    // dereferencing an empty optional.
    return file.value_or(std::vector<std::uint8_t>{});
}

// The replay is the optional last field. The url-safe alphabet has no colon, so it cannot split
// the text any further.
std::string with_replay(const std::string& head, const std::vector<std::uint8_t>& file) {
    return head + ":" + platform::base64url_encode(file);
}

TEST(Base64url, EveryLengthRoundTripsAndOnlyItsOwnTextsDecode) {
    std::vector<std::uint8_t> bytes;
    for (int n = 0; n < 12; ++n) {
        const std::string text = platform::base64url_encode(bytes);
        EXPECT_EQ(text.find_first_of("+/="), std::string::npos) << text;
        EXPECT_EQ(platform::base64url_decode(text), bytes) << text;
        // The cast wraps past 255: n = 2 pushes 254 and n = 3 pushes 261 - 256 = 5, so high and
        // low bytes are both covered.
        bytes.push_back(static_cast<std::uint8_t>(0xf0 + n * 7));
    }
    // One letter carries 6 bits, too few for a byte. "AF" carries 12: the first eight are 0 and
    // the last four are 0101. Accepting it would give the byte 0 a second spelling beside "AA".
    for (const char* bad : {"A", "AB=C", "AB+C", "AB/C", "A B", "AB\nC", "AF"})
        EXPECT_FALSE(platform::base64url_decode(bad)) << bad;  // "AF" has bits past its last byte
}

TEST(ChallengeLink, WhatIsWrittenReadsBackWithOrWithoutItsReplay) {
    const challenge::Challenge bare{2, kSeed, 111, {}};
    const std::string text = challenge::Write(bare);
    EXPECT_EQ(text, "blockfall:challenge:v1:2:9531476423316924269:111");
    std::string error;
    // Read() returns an optional, so a refusal compares unequal and the message then shows its
    // reason.
    EXPECT_EQ(challenge::Read(text, error), bare) << error;
    EXPECT_EQ(challenge::Read("  " + text + "\r\n", error), bare) << "as pasted, with spaces around";

    // The highest level with the lowest seed and score; the replay is made with the same three
    // numbers, as Read() demands.
    const challenge::Challenge full{3, 0, 0, replay_file(3, 0, 0)};
    EXPECT_EQ(challenge::Read(challenge::Write(full), error), full) << error;

    challenge::Challenge huge = bare;
    // One byte over the limit. The bytes are no real replay, which does not matter, because
    // Write() drops them for their size and gives the same text as for the bare challenge.
    huge.replay.assign(challenge::kMaxReplayBytes + 1, 7);
    EXPECT_EQ(challenge::Write(huge), text) << "a replay past 32 KiB is left out";
}

TEST(ChallengeLink, ADamagedOrForgedTextIsRefusedWithItsReason) {
    const std::string head = "blockfall:challenge:v1:2:9531476423316924269:111";
    // Agrees with `head` in column, level and score, so the cases built from it are refused for
    // their damage alone.
    const std::vector<std::uint8_t> good = replay_file(2, kSeed, 111);
    std::vector<std::uint8_t> flipped = good;
    // Flips a single bit in the middle of the file, leaving its length as it was.
    flipped[flipped.size() / 2] ^= 0x10;
    // Fields are counted from the version on, so "v1:2:1" has 3. Numbers have one spelling: no
    // sign, leading zero, hex or exponent. 18446744073709551616 is one past the largest 64-bit
    // seed and 2147483648 one past the largest 32-bit score. With a limit of 32768 bytes, the
    // oversized replay has 43691 + 4 = 43695 letters, which decode to 32771 bytes.
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "not a challenge"},
        {"hello", "not a challenge"},
        {"https://example.invalid/#challenge=1", "not a challenge"},
        {"blockfall:challenge:v2:2:1:1", "another version"},
        {"blockfall:challenge:v1:2:1", "has 3 fields"},
        {head + ":AAAA:more", "has 6 fields"},
        {"blockfall:challenge:v1:4:1:1", "level is not 0 to 3"},
        {"blockfall:challenge:v1:-1:1:1", "level is not 0 to 3"},
        {"blockfall:challenge:v1:02:1:1", "level is not 0 to 3"},
        {"blockfall:challenge:v1::1:1", "level is not 0 to 3"},
        {"blockfall:challenge:v1:1:18446744073709551616:1", "seed is not"},
        {"blockfall:challenge:v1:1:+5:1", "seed is not"},
        {"blockfall:challenge:v1:1:0x10:1", "seed is not"},
        {"blockfall:challenge:v1:1:5:2147483648", "score is not"},
        {"blockfall:challenge:v1:1:5:-3", "score is not"},
        {"blockfall:challenge:v1:1:5:1e3", "score is not"},
        {"blockfall:challenge:v1:1:5:007", "score is not"},
        {head + ":", "not base64url"},
        {head + ":!!!!", "not base64url"},
        {head + ":QkZSUA==", "not base64url"},
        {head + ":" + std::string(100, 'A'), "replay is damaged"},
        {with_replay(head, flipped), "replay is damaged"},
        {with_replay(head, std::vector<std::uint8_t>(good.begin(), good.end() - 3)), "replay is damaged"},
        {with_replay(head, replay_file(2, kSeed + 1, 111)), "replay is of another column"},
        {with_replay(head, replay_file(2, kSeed, 112)), "another level or score"},
        {with_replay(head, replay_file(1, kSeed, 111)), "another level or score"},
        {head + ":" + std::string((challenge::kMaxReplayBytes * 4 + 2) / 3 + 4, 'A'), "longer than 32 KiB"},
        {head + ":" + std::string(challenge::kMaxTextBytes, 'A'), "longer than any challenge"},
    };
    for (const auto& c : cases) {
        // Cut short because the longest texts run to tens of thousands of letters.
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string error;
        EXPECT_FALSE(challenge::Read(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ChallengeLink, AReplayOfAnotherGameOrAChainOfRunsIsRefused) {
    platform::replay::Replay replay;
    replay.width = replay.height = 100;
    replay.frames.resize(1);
    // Score 111 and level 2 match `head`, and so does the seed below, so none of these files is
    // refused for its numbers.
    replay.result = run_replay::Figures({111, 1, 1, 2});
    replay.clock.random = kSeed;
    std::string error;
    replay.game = "another 1.0";
    auto other = platform::replay::encode(replay, error);
    // The replay's own texts go into the reason as short, escaped excerpts: one printable line.
    replay.game = "another\n1.0\x01" + std::string(100, 'x');
    auto unprintable = platform::replay::encode(replay, error);
    // Back to the right version, so the preference key is the one thing wrong with this file.
    replay.game = run_replay::GameVersion();
    replay.prefs = {{"coin\nFORGED", std::int32_t{1}}};
    auto forged_key = platform::replay::encode(replay, error);
    replay.prefs.clear();
    // Refused as another column even though its seed matches: a replay that follows earlier runs
    // does not stand for a single run from that seed.
    replay.earlier_runs = 1;
    auto chain = platform::replay::encode(replay, error);
    // Stops the test here if an encode failed, since the files are dereferenced below.
    ASSERT_TRUE(other && unprintable && forged_key && chain);
    const std::string head = "blockfall:challenge:v1:2:9531476423316924269:111";
    EXPECT_FALSE(challenge::Read(with_replay(head, *other), error));
    EXPECT_NE(error.find("cannot be played"), std::string::npos) << error;
    for (const auto& file : {*unprintable, *forged_key}) {
        EXPECT_FALSE(challenge::Read(with_replay(head, file), error));
        EXPECT_NE(error.find("cannot be played"), std::string::npos) << error;
        // The game text alone holds a hundred x's, so the bound shows that the reason quotes an
        // excerpt.
        EXPECT_LT(error.size(), 200u) << error;
        // Printable ASCII runs from 0x20 to 0x7E. Bytes from 0x80 up fail whether char is signed
        // or not.
        for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << error;
    }
    EXPECT_FALSE(challenge::Read(with_replay(head, *chain), error));
    EXPECT_NE(error.find("another column"), std::string::npos) << error;
}

}  // namespace
