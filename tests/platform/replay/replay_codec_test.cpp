// The replay file: what goes in comes out, and a file that is cut, damaged, forged, of another version or
// too long is refused with its reason, never read as something else.

#include "platform/replay/replay_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "platform/replay/deflate.h"

namespace {

using platform::Key;
using platform::TouchEvent;
using platform::TouchEventKind;
using namespace platform::replay;

// Later tests edit this replay by position, so its layout matters: frames[1] is the only frame
// with touches and keys, and the name's 14 bytes fix where the width sits in the payload.
Replay sample() {
    Replay r;
    r.game = "blockfall test";
    r.width = 1080;
    r.height = 1920;
    r.density = 2.75f;
    r.reduce_motion = true;
    r.prefs = {{"DIFFICULTY", 3}, {"coin", -7}, {"name", std::string("ada")}};
    r.earlier_runs = 2;
    r.held = {{TouchEventKind::down, 0, {540, 300}}};
    r.carried = {{TouchEventKind::up, 0, {540.25f, 300}}};
    r.away = true;
    r.lead_frames = 12345;
    r.clock = {0xFEDCBA9876543210ull, 0.0166, 123.456, 130.5};
    r.carry = {3, 4};
    r.result = {6646, 200, 35, 3};
    Frame still;
    still.seconds = 1.0f / 60;
    Frame busy;
    busy.seconds = 0.0171f;
    // The touches lie near or on the edges of the 1080x1920 screen: y 1919.75 is just inside, and
    // x equal to the full width must still be accepted by decode().
    busy.touches = {{TouchEventKind::down, 1, {0.5f, 1919.75f}}, {TouchEventKind::cancel, 63, {1080, 0}}};
    busy.keys = {Key::left, Key::escape};
    busy.pause = busy.away = busy.back = true;
    Frame zero;  // a frame of no time, as a stalled clock gives
    // The same still frame stands on both sides of the busy one and of the zero one, so a value
    // carried over wrongly from one frame to the next would show in the comparison.
    r.frames = {still, busy, still, zero, still};
    return r;
}

// The check is an EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
// On failure the caller gets an empty vector and goes on, with the failure already recorded.
std::vector<std::uint8_t> encoded(const Replay& r) {
    std::string error;
    auto bytes = encode(r, error);
    EXPECT_TRUE(bytes) << error;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// Overwrites four bytes in place, lowest byte first: 0x01020304 becomes 04 03 02 01. The vector
// must already reach at + 4, as nothing here grows it.
void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A file around a payload of our own making, with a true check: what only the payload's reader can refuse.
std::vector<std::uint8_t> forged(const std::vector<std::uint8_t>& payload, std::uint32_t claimed_size) {
    // The header is nine bytes: four letters, the version at index 4 and the unpacked size at 5 to
    // 8. The packed stream starts at 9 and the last four bytes of the file hold the check.
    std::vector<std::uint8_t> file = {'B', 'F', 'R', 'P', kFormatVersion, 0, 0, 0, 0};
    put_u32(file, 5, claimed_size);
    const auto packed = compress(payload);
    file.insert(file.end(), packed.begin(), packed.end());
    file.resize(file.size() + 4);
    // The room for the check is made before the span is taken, since a resize may move the bytes.
    // The sum covers header and stream but not its own four bytes.
    put_u32(file, file.size() - 4, crc32(std::span(file).first(file.size() - 4)));
    return file;
}

// Claims the payload's true size, so the file unpacks and decode() gets as far as reading the
// values.
std::vector<std::uint8_t> forged(const std::vector<std::uint8_t>& payload) {
    return forged(payload, static_cast<std::uint32_t>(payload.size()));
}

// The payload of sample() as the codec writes it, unpacked again.
std::vector<std::uint8_t> payload_of(const std::vector<std::uint8_t>& file) {
    // The top byte is widened to unsigned before its shift; as an int, a byte of 0x80 or more
    // would be shifted into the sign bit.
    const std::uint32_t size =
        file[5] | file[6] << 8 | file[7] << 16 | static_cast<std::uint32_t>(file[8]) << 24;
    // The 13 bytes taken off are the 9 of the header and the 4 of the check. The file must be a
    // whole, good one, because the result is dereferenced without a test.
    return *decompress(std::span(file).subspan(9, file.size() - 13), size);
}

TEST(ReplayCodec, WhatGoesInComesOut) {
    const Replay r = sample();
    std::string error;
    const auto back = decode(encoded(r), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);
    // Compares the bits of the busy frame's time, so a float that was rounded or rescaled on its
    // way through the file fails here.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->frames[1].seconds), std::bit_cast<std::uint32_t>(0.0171f));
}

TEST(ReplayCodec, AThreeMinuteRunOfStillFramesIsTiny) {
    Replay r = sample();
    // That is 10800 equal frames. Under 400 bytes leaves less than a third of a bit for each,
    // which can be met only if the repetition is packed away.
    r.frames.assign(3 * 60 * 60, r.frames[0]);
    EXPECT_LT(encoded(r).size(), 400u);
}

// These are the two limits encode() is tested on; values out of range pass through it and are left
// to decode().
TEST(ReplayCodec, RefusesWhatCannotBeKept) {
    std::string error;
    Replay none = sample();
    none.frames.clear();
    EXPECT_FALSE(encode(none, error));
    EXPECT_EQ(error, "a replay has no frames");
    Replay crowded = sample();
    // One event more than the limit, all of them default touches: the count alone must be enough
    // for the refusal.
    crowded.frames[0].touches.resize(kMaxEventsPerFrame + 1);
    EXPECT_FALSE(encode(crowded, error));
    EXPECT_EQ(error, "too many events in one frame");
}

// One way to spoil a good file and the exact message decode() must then give. The function takes
// its own copy, so no case affects another, and being a plain pointer it accepts only lambdas
// without captures.
struct Damage {
    const char* name;
    std::vector<std::uint8_t> (*make)(std::vector<std::uint8_t> good);
    const char* reason;
};

const Damage kDamage[] = {
    {"empty", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>{}; }, "not a replay"},
    {"garbage", [](std::vector<std::uint8_t>) { return std::vector<std::uint8_t>(300, 0x5A); },
     "not a replay"},
    {"cut in the header",
     [](std::vector<std::uint8_t> f) {
         // Seven bytes keep the letters and the version but end inside the size field at 5 to 8.
         f.resize(7);
         return f;
     },
     "the replay is cut short"},
    {"cut in the stream",
     [](std::vector<std::uint8_t> f) {
         f.resize(f.size() / 2);
         return f;
     },
     "the replay is cut short or damaged (its check does not match)"},
    {"last byte cut",
     [](std::vector<std::uint8_t> f) {
         // With one byte gone, the four bytes read as the check are shifted by one and no longer
         // fit what precedes them.
         f.pop_back();
         return f;
     },
     "the replay is cut short or damaged (its check does not match)"},
    {"flipped byte in the stream",
     [](std::vector<std::uint8_t> f) {
         f[f.size() / 2] ^= 0x10;
         return f;
     },
     "the replay is cut short or damaged (its check does not match)"},
    {"flipped bit in the check",
     [](std::vector<std::uint8_t> f) {
         f.back() ^= 1;
         return f;
     },
     "the replay is cut short or damaged (its check does not match)"},
    {"wrong version",
     [](std::vector<std::uint8_t> f) {
         // The check is not renewed here, yet the version is the reason expected, so decode() must
         // judge the version before the check. The message spells out 2 and 1 and has to change
         // whenever kFormatVersion does.
         f[4] = kFormatVersion + 1;
         return f;
     },
     "the replay is of format version 2; this game reads version 1"},
    {"longer than a replay may be",
     [](std::vector<std::uint8_t> f) {
         // The added zeros also spoil the check; the message shows that length is judged first.
         f.resize(kMaxFileBytes + 1);
         return f;
     },
     "the replay is too long (more than 4194304 bytes)"},
    {"forged check over a damaged stream",
     [](std::vector<std::uint8_t> f) {
         // Index 12 is the fourth byte of the packed stream. Renewing the check afterwards lets
         // the damage through to the unpacker, the stage this case is for.
         f[12] ^= 0xFF;
         put_u32(f, f.size() - 4, crc32(std::span(f).first(f.size() - 4)));
         return f;
     },
     "the replay is damaged (it does not unpack)"},
    {"forged check over a length that lies",
     [](std::vector<std::uint8_t> f) {
         // The stream is good but yields one byte fewer than the header claims, and that mismatch
         // alone must be refused.
         return forged(payload_of(f), static_cast<std::uint32_t>(payload_of(f).size() + 1));
     },
     "the replay is damaged (it does not unpack)"},
    {"claims to unpack beyond the bound",
     [](std::vector<std::uint8_t> f) { return forged(payload_of(f), kMaxPayloadBytes + 1); },
     "the run is too long (33554433 bytes unpacked)"},
    {"forged check over a payload cut short",
     [](std::vector<std::uint8_t> f) {
         auto p = payload_of(f);
         // The claimed size is that of the shortened payload, so unpacking succeeds and it is the
         // reader that runs out of bytes.
         p.resize(p.size() - 3);
         return forged(p);
     },
     "the replay is damaged: the replay ends inside a number"},
    {"forged check over a screen of no width",
     [](std::vector<std::uint8_t> f) {
         auto p = payload_of(f);
         // The width follows the name's length and its bytes; 0 is one byte where 1080 was two.
         p[1 + sample().game.size()] = 0;
         // With 14 name bytes after the length byte, the width takes p[15] and p[16], written B8
         // 08 for 1080. The first becomes 0 and the second is erased, so every later field still
         // starts where the reader looks for it.
         p.erase(p.begin() + static_cast<std::ptrdiff_t>(2 + sample().game.size()));
         return forged(p);
     },
     "the replay is damaged: the screen's width is out of range"},
    {"forged check over bytes after the last frame",
     [](std::vector<std::uint8_t> f) {
         auto p = payload_of(f);
         p.push_back(0);
         return forged(p);
     },
     "the replay is damaged: the replay has bytes after its last frame"},
};

class ReplayDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(ReplayDamage, IsRefusedWithItsReason) {
    std::string error;
    // Each case starts from a freshly encoded sample, handed over as a temporary that the maker
    // may change freely.
    EXPECT_FALSE(decode(GetParam().make(encoded(sample())), error));
    EXPECT_EQ(error, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Files, ReplayDamage, ::testing::ValuesIn(kDamage),
                         [](const ::testing::TestParamInfo<Damage>& damage) {
                             // Test names may hold only letters, digits and underscores, so "last
                             // byte cut" becomes last_byte_cut. Names in the table must stay
                             // different after this replacement.
                             std::string name;
                             // The cast is needed because isalnum is undefined for a negative
                             // char.
                             for (const char* c = damage.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Payloads that are whole and truly checked but hold what no recording can: each is refused by the
// reader's bounds. Built from the sample's own payload, with one value changed.
Replay with(void (*change)(Replay&)) {
    Replay r = sample();
    change(r);
    return r;
}

TEST(ReplayCodec, RefusesValuesOutOfBoundsInAPayloadWithATrueCheck) {
    struct Case {
        Replay replay;
        const char* reason;
    };
    // Frames are counted from 1 in the messages, so frames[2] is reported as frame 3. The NaN case
    // matters because NaN compares false with both bounds and slips past a check that only asks
    // whether a value is below or above them.
    const Case cases[] = {
        {with([](Replay& r) { r.frames[2].seconds = 0.5f; }), "frame 3 lasts outside 0 to 1/3 s"},
        {with([](Replay& r) { r.frames[0].seconds = -0.01f; }), "frame 1 lasts outside 0 to 1/3 s"},
        {with([](Replay& r) { r.frames[1].seconds = std::numeric_limits<float>::quiet_NaN(); }),
         "frame 2 lasts outside 0 to 1/3 s"},
        {with([](Replay& r) { r.frames[1].touches[0].finger_id = kMaxFinger + 1; }),
         "a finger number is out of range"},
        {with([](Replay& r) { r.frames[1].touches[0].position.x = std::numeric_limits<float>::infinity(); }),
         "a touch is off the screen"},
        {with([](Replay& r) { r.density = 0; }), "the screen's density is out of range"},
        {with([](Replay& r) { r.clock.physics_accumulator = -1; }), "the physics clock is out of range"},
        {with([](Replay& r) { r.frames[1].keys[0] = static_cast<Key>(9); }), "a key is out of range"},
    };
    for (const Case& c : cases) {
        // encode() writes what it is given; only decode() knows what a recording can hold.
        std::string error;
        const auto file = encode(c.replay, error);
        ASSERT_TRUE(file) << error;
        EXPECT_FALSE(decode(*file, error)) << c.reason;
        EXPECT_EQ(error, std::string("the replay is damaged: ") + c.reason);
    }
}

TEST(ReplayCodec, RefusesARunLongerThanTheBoundBeforeMakingRoomForIt) {
    // One frame of no time and no input is one byte of flags, after the frame count (one byte): the
    // payload's last two. Put a count beyond the bound in their place; the largest would ask for room
    // of more memory than there is.
    Replay one = sample();
    // The default frame keeps the tail of the payload at a known two bytes, which the loop below
    // cuts off.
    one.frames = {Frame{}};
    const auto head = payload_of(encoded(one));
    // The first count is the smallest that must be refused, 1048577; the second is far beyond what
    // could be allocated.
    for (const std::uint64_t count : {std::uint64_t{kMaxFrames} + 1, std::uint64_t{1} << 62}) {
        std::vector<std::uint8_t> payload(head.begin(), head.end() - 2);
        // Writes seven bits a byte, lowest first, with the top bit set while more follow: 1048577
        // becomes 81 80 40. No frame comes after the count, so the expected message also shows
        // that the count is judged before any frame is read.
        for (std::uint64_t rest = count;; rest >>= 7) {
            payload.push_back(static_cast<std::uint8_t>(rest >= 0x80 ? (rest & 0x7F) | 0x80 : rest));
            if (rest < 0x80) break;
        }
        std::string error;
        EXPECT_FALSE(decode(forged(payload), error));
        EXPECT_EQ(error, "the replay is damaged: the run is too long (" + std::to_string(count) +
                             " frames; at most 1048576)");
    }
}

}  // namespace
