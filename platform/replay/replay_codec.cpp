/*
 * Turns a recorded run into a compact byte file and back. Encoding checks the run against size
 * limits, writes the fields as variable-length numbers into a payload, compresses it and wraps it
 * in a header and a trailing CRC-32. Decoding undoes this in reverse, checking the wrapper before
 * it unpacks and the range of what it reads before it hands a run back. The payload carries no
 * field names, so the writing and reading functions must take the same fields in the same order.
 * Frame times are stored as differences from the frame before, so both sides must carry identical
 * running values.
 */
#include "platform/replay/replay_codec.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/replay/deflate.h"
#include "platform/time.h"

namespace platform::replay {
namespace {

// The web toolchain's library has no std::bit_cast.
template <class To, class From>
To bit_cast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes keeps the exact bit pattern, so negative zero and the last bit of a frame
    // time survive, which a conversion by value would not ensure.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

constexpr std::uint8_t kMagic[4] = {'B', 'F', 'R', 'P'};
// 4 + 1 + 4 bytes: the version sits at offset 4, the payload length at 5 to 8, and the compressed
// stream starts at 9.
constexpr std::size_t kHeaderBytes = 9;  // magic, version, payload length
constexpr std::size_t kCheckBytes = 4;

// A frame's flags.
constexpr std::uint64_t kNewSeconds = 1;  // else the frame lasted as long as the one before
constexpr std::uint64_t kTouches = 2;
constexpr std::uint64_t kKeys = 4;
constexpr std::uint64_t kPause = 8;
constexpr std::uint64_t kAway = 16;
constexpr std::uint64_t kBack = 32;
constexpr std::uint64_t kNewMicroseconds = 64;  // a new frame time of whole microseconds, as a display's
// The sum of the flags above, 1 + 2 + 4 + 8 + 16 + 32 + 64. It is also the largest value that fits
// one byte of the variable-length form, so an uneventful frame costs a single byte.
constexpr std::uint64_t kAllFlags = 127;

// A frame time as whole microseconds, the way a clock of microseconds gives it: a display's frames differ
// by a few hundred of them, where their float bits differ by hundreds of thousands.
std::int64_t microseconds(float seconds) {
    // Rounds to the nearest microsecond, since the float nearest to 0.016667 s is not exactly
    // that: truncating could give 16666 instead of 16667.
    return std::llround(static_cast<double>(seconds) * 1e6);
}
float from_microseconds(std::int64_t us) {
    return static_cast<float>(static_cast<double>(us) / 1e6);
}

// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. The shift by 63 gives all ones for a negative value and zero otherwise.
constexpr std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
constexpr std::int64_t unzigzag(std::uint64_t v) {
    // The low bit selects a mask of all ones or zero: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Lowest byte first by shifting, so the file is the same whatever the machine's own byte order.
void put_u32_le(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
std::uint32_t get_u32_le(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Appends values to a growing buffer. Each method has a counterpart in Reader, and a change to one
// side's encoding must be made in the other.
class Writer {
  public:
    // Seven bits a byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
    // 0x02: the cast keeps the low seven bits and the marker, then 300 >> 7 leaves 2.
    void u(std::uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    void s(std::int64_t v) { u(zigzag(v)); }
    // The bits go through the same variable-length form: 0.0 takes one byte, while 1.0, whose
    // highest set bit is bit 61, takes nine.
    void f64(double v) { u(bit_cast<std::uint64_t>(v)); }
    // A touch position: whole pixels as small numbers, anything else by its bits.
    void position(float v) {
        // The low bit tells the two forms apart: 12.0 is written as 24, while 12.5 is written as
        // its float bits doubled plus 1. Negative zero passes v >= 0 but would lose its sign as an
        // integer, hence the signbit test; NaN fails the comparisons and goes by its bits.
        if (v >= 0 && !std::signbit(v) && v <= static_cast<float>(kMaxScreenSide) * 2 && v == std::floor(v))
            u(static_cast<std::uint64_t>(v) << 1);
        else
            u(static_cast<std::uint64_t>(bit_cast<std::uint32_t>(v)) << 1 | 1);
    }
    void text(const std::string& t) {
        u(t.size());
        bytes.insert(bytes.end(), t.begin(), t.end());
    }
    void touch(const TouchEvent& e) {
        // The kind takes the low two bits and the finger number the rest, so finger 3 with kind 1
        // is 13. A kind above 3 would spill into the finger number.
        u(static_cast<std::uint64_t>(e.finger_id) << 2 | static_cast<std::uint64_t>(e.kind));
        position(e.position.x);
        position(e.position.y);
    }

    std::vector<std::uint8_t> bytes;
};

// Reads the payload with a sticky error: after the first failure further reads yield zeros or
// empty values, so callers can read many fields in a row and test failed() once. The bytes are
// only viewed, so they must outlive the reader.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    bool failed() const { return !error.empty(); }
    bool at_end() const { return pos_ == data_.size(); }
    std::size_t left() const { return data_.size() - pos_; }

    std::uint64_t u() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= data_.size()) return fail("the replay ends inside a number");
            const std::uint8_t byte = data_[pos_++];
            // Nine bytes have supplied 63 bits, so the tenth may add only one. Anything above 1
            // would overflow 64 bits or announce an eleventh byte.
            if (shift == 63 && byte > 1) return fail("a number is too large");
            v |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return v;
        }
        return fail("a number is too large");
    }
    std::int64_t s() { return unzigzag(u()); }
    // A count of at most `max` things, each of at least one more byte.
    std::size_t count(std::size_t max, const char* what) {
        const std::uint64_t n = u();
        // Comparing with the bytes left keeps a short damaged payload from making the caller size
        // a container for elements that cannot be there. On failure the count is 0, so the
        // caller's loop does nothing.
        if (n > max || n > data_.size() - pos_) {
            fail(std::string("too many ") + what);
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    std::uint32_t u32(std::uint32_t max, const char* what) { return u32(0, max, what); }
    std::uint32_t u32(std::uint32_t min, std::uint32_t max, const char* what) {
        const std::uint64_t v = u();
        if (v < min || v > max) {
            fail(std::string(what) + " is out of range");
            return 0;
        }
        return static_cast<std::uint32_t>(v);
    }
    float f32(const char* what) { return bit_cast<float>(u32(0xFFFFFFFFu, what)); }
    double f64(const char* what, double min, double max) {
        const double v = bit_cast<double>(u());
        // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
        if (!(v >= min && v <= max)) fail(std::string(what) + " is out of range");
        return v;
    }
    float position() {
        const std::uint64_t v = u();
        // An even value is a whole pixel count, 24 giving 12.0; an odd one holds float bits above
        // its low bit.
        if (!(v & 1)) {
            if (v >> 1 > static_cast<std::uint64_t>(kMaxScreenSide) * 2) fail("a touch is off the screen");
            return static_cast<float>(v >> 1);
        }
        if (v >> 1 > 0xFFFFFFFFu) fail("a touch position is out of range");
        const float p = bit_cast<float>(static_cast<std::uint32_t>(v >> 1));
        // Negative positions are allowed here, as the writer stores them by their bits; the
        // negated test also refuses NaN and infinities.
        if (!(std::fabs(p) <= static_cast<float>(kMaxScreenSide) * 2)) fail("a touch is off the screen");
        return p;
    }
    std::string text() {
        const std::size_t n = count(kMaxTextBytes, "bytes in a text");
        if (failed()) return {};
        std::string t(reinterpret_cast<const char*>(data_.data() + pos_), n);
        pos_ += n;
        return t;
    }
    TouchEvent touch() {
        const std::uint64_t head = u();
        if (head >> 2 > static_cast<std::uint64_t>(kMaxFinger)) fail("a finger number is out of range");
        TouchEvent e;
        e.kind = static_cast<TouchEventKind>(head & 3);
        // fail() does not leave this function, so the mask keeps the number within an int even
        // when the check above has just refused it.
        e.finger_id = static_cast<int>((head >> 2) & 0xFFFF);
        e.position.x = position();
        e.position.y = position();
        return e;
    }

    // Keeps the first reason, since later failures only follow from it. Moving to the end makes
    // every later u() fail too, and the returned 0 lets u() pass the call straight back.
    std::uint64_t fail(std::string why) {
        if (error.empty()) error = std::move(why);
        pos_ = data_.size();
        return 0;
    }

    std::string error;

  private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// The error must come in empty, because the result is whether it still is. The two loops run after
// the chain regardless, so a later finding replaces an earlier message.
bool in_bounds(const Replay& r, std::string& error) {
    if (r.game.size() > kMaxTextBytes)
        error = "the game's name is too long";
    else if (r.width < 1 || r.width > kMaxScreenSide || r.height < 1 || r.height > kMaxScreenSide)
        error = "the screen size is out of range";
    else if (r.prefs.size() > kMaxPrefs)
        error = "too many stored values";
    else if (r.held.size() > kMaxEventsPerFrame || r.carried.size() > kMaxEventsPerFrame)
        error = "too many fingers down";
    else if (r.frames.empty())
        error = "a replay has no frames";
    else if (r.frames.size() > kMaxFrames)
        error = "the run is too long to keep";
    else if (r.result.size() > kMaxResultFigures || r.carry.size() > kMaxResultFigures)
        error = "too many result figures";
    for (const auto& [key, value] : r.prefs)
        if (key.size() > kMaxTextBytes || (std::holds_alternative<std::string>(value) &&
                                           std::get<std::string>(value).size() > kMaxTextBytes))
            error = "a stored value is too long";
    for (const Frame& f : r.frames)
        if (f.touches.size() > kMaxEventsPerFrame || f.keys.size() > kMaxEventsPerFrame)
            error = "too many events in one frame";
    return error.empty();
}

// Expects a run that in_bounds() has accepted. The order of the calls is the format itself: a
// field added, moved or dropped here needs the same change in read_payload().
void write_payload(const Replay& r, Writer& w) {
    w.text(r.game);
    w.u(static_cast<std::uint64_t>(r.width));
    w.u(static_cast<std::uint64_t>(r.height));
    w.u(bit_cast<std::uint32_t>(r.density));
    w.u(r.reduce_motion ? 1 : 0);
    w.u(r.prefs.size());
    for (const auto& [key, value] : r.prefs) {
        w.text(key);
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            w.u(0);
            w.s(*number);
        } else {
            w.u(1);
            w.text(std::get<std::string>(value));
        }
    }
    w.u(r.earlier_runs);
    w.u(r.held.size());
    for (const TouchEvent& e : r.held) w.touch(e);
    w.u(r.carried.size());
    for (const TouchEvent& e : r.carried) w.touch(e);
    w.u(r.away ? 1 : 0);
    w.u(r.lead_frames);
    w.u(r.clock.random);
    w.f64(r.clock.physics_accumulator);
    w.f64(r.clock.time);
    w.f64(r.clock.unscaled_time);
    w.u(r.carry.size());
    for (std::int64_t value : r.carry) w.s(value);
    w.u(r.result.size());
    for (std::int64_t figure : r.result) w.s(figure);
    w.u(r.frames.size());
    // Both running values start at zero, as in read_payload(), so the first frame is stored as a
    // difference from zero.
    std::uint32_t last_seconds = 0;
    std::int64_t last_us = 0;
    for (const Frame& f : r.frames) {
        const std::uint32_t seconds = bit_cast<std::uint32_t>(f.seconds);
        const std::int64_t us = microseconds(f.seconds);
        std::uint64_t flags = 0;
        // Microseconds are used only if converting back gives the very same float bits; otherwise
        // the difference of the bits is stored, so either way the time returns exactly. From 16667
        // to 16700 microseconds the step 33 is written as 66, one byte; an unchanged time sets
        // neither flag.
        if (seconds != last_seconds)
            flags |=
                bit_cast<std::uint32_t>(from_microseconds(us)) == seconds ? kNewMicroseconds : kNewSeconds;
        if (!f.touches.empty()) flags |= kTouches;
        if (!f.keys.empty()) flags |= kKeys;
        if (f.pause) flags |= kPause;
        if (f.away) flags |= kAway;
        if (f.back) flags |= kBack;
        w.u(flags);
        // Frame times change little from one frame to the next: the difference of their bits is small.
        if (flags & kNewSeconds)
            w.s(static_cast<std::int64_t>(seconds) - static_cast<std::int64_t>(last_seconds));
        if (flags & kNewMicroseconds) w.s(us - last_us);
        last_seconds = seconds;
        // Updated after every frame, whichever form it used, because a later microsecond step is
        // counted from here.
        last_us = us;
        if (flags & kTouches) {
            w.u(f.touches.size());
            for (const TouchEvent& e : f.touches) w.touch(e);
        }
        if (flags & kKeys) {
            w.u(f.keys.size());
            for (Key k : f.keys) w.u(static_cast<std::uint64_t>(k));
        }
    }
}

Replay read_payload(Reader& r) {
    Replay out;
    out.game = r.text();
    out.width = static_cast<int>(r.u32(1, kMaxScreenSide, "the screen's width"));
    out.height = static_cast<int>(r.u32(1, kMaxScreenSide, "the screen's height"));
    out.density = r.f32("the screen's density");
    // f32() accepts any bit pattern, so the range is tested here, in the form that also refuses
    // NaN.
    if (!(out.density >= 0.25f && out.density <= 8)) r.fail("the screen's density is out of range");
    out.reduce_motion = r.u32(1, "the motion setting") == 1;
    out.prefs.resize(r.count(kMaxPrefs, "stored values"));
    for (auto& [key, value] : out.prefs) {
        key = r.text();
        if (r.u32(1, "a stored value's type") == 0) {
            const std::int64_t number = r.s();
            if (number < INT32_MIN || number > INT32_MAX) r.fail("a stored number is out of range");
            value = static_cast<std::int32_t>(number);
        } else {
            value = r.text();
        }
    }
    out.earlier_runs = r.u32(kMaxFrames, "the count of earlier runs");
    out.held.resize(r.count(kMaxEventsPerFrame, "fingers down"));
    for (TouchEvent& e : out.held) e = r.touch();
    out.carried.resize(r.count(kMaxEventsPerFrame, "touches held over"));
    for (TouchEvent& e : out.carried) e = r.touch();
    out.away = r.u32(1, "the focus") == 1;
    out.lead_frames = r.u();
    out.clock.random = r.u();
    out.clock.physics_accumulator = r.f64("the physics clock", 0, 1);
    out.clock.time = r.f64("the clock", 0, 1e9);
    out.clock.unscaled_time = r.f64("the real clock", 0, 1e9);
    out.carry.resize(r.count(kMaxResultFigures, "values carried over"));
    for (std::int64_t& value : out.carry) value = r.s();
    out.result.resize(r.count(kMaxResultFigures, "result figures"));
    for (std::int64_t& figure : out.result) figure = r.s();
    // Read as a plain number rather than through count(), so that the message can say how many
    // frames the run claims.
    const std::uint64_t frames = r.u();
    if (frames > kMaxFrames)
        r.fail("the run is too long (" + std::to_string(frames) + " frames; at most " +
               std::to_string(kMaxFrames) + ")");
    else if (!r.failed() && frames == 0)
        r.fail("a replay has no frames");
    else if (frames > r.left())
        r.fail("the replay ends before its last frame");
    // Past this point the frame count is within the limit and no larger than the bytes left, each
    // frame taking at least its flags byte, so the reserve is bounded by the input.
    if (r.failed()) return out;
    out.frames.reserve(frames);
    std::uint32_t last_seconds = 0;
    std::int64_t last_us = 0;
    // Stopping at the first failure also means that no later frame time is built on a refused one.
    for (std::size_t i = 0; i < frames && !r.failed(); ++i) {
        Frame& f = out.frames.emplace_back();
        const std::uint64_t flags = r.u();
        if ((flags & ~kAllFlags) || ((flags & kNewSeconds) && (flags & kNewMicroseconds)))
            r.fail("a frame is damaged");
        std::uint32_t seconds = last_seconds;
        if (flags & kNewSeconds) {
            // Added in 64 bits, so a damaged difference shows up as a value outside the 32-bit
            // range instead of wrapping into a plausible one.
            const std::int64_t bits = static_cast<std::int64_t>(last_seconds) + r.s();
            if (bits < 0 || bits > 0xFFFFFFFFll) r.fail("a frame time is out of range");
            seconds = static_cast<std::uint32_t>(bits);
        }
        if (flags & kNewMicroseconds) {
            const std::int64_t step = r.s();
            // Far beyond any frame's time either way, and no overflow in the sum.
            constexpr std::int64_t kMostMicroseconds = 1'000'000;
            if (step < -kMostMicroseconds || step > kMostMicroseconds)
                r.fail("a frame time is out of range");
            else
                seconds = bit_cast<std::uint32_t>(from_microseconds(last_us + step));
        }
        last_seconds = seconds;
        f.seconds = bit_cast<float>(seconds);
        // Recomputed from the float with the writer's own function, so last_us matches the
        // writer's even after a frame stored by its bits.
        last_us = microseconds(f.seconds);
        if (!(f.seconds >= 0 && f.seconds <= Time::kMaxFrameSeconds))
            r.fail("frame " + std::to_string(i + 1) + " lasts outside 0 to 1/3 s");
        if (flags & kTouches) {
            f.touches.resize(r.count(kMaxEventsPerFrame, "touches in one frame"));
            for (TouchEvent& e : f.touches) e = r.touch();
        }
        if (flags & kKeys) {
            f.keys.resize(r.count(kMaxEventsPerFrame, "keys in one frame"));
            for (Key& k : f.keys)
                k = static_cast<Key>(r.u32(static_cast<std::uint32_t>(Key::escape), "a key"));
        }
        f.pause = flags & kPause;
        f.away = flags & kAway;
        f.back = flags & kBack;
    }
    // A failure also moves the reader to the end, so at_end() means a complete read only when
    // nothing has failed.
    if (!r.failed() && !r.at_end()) r.fail("the replay has bytes after its last frame");
    return out;
}

}  // namespace

// On failure returns nothing and puts the reason in error, which must be empty on entry because
// in_bounds() judges by it.
std::optional<std::vector<std::uint8_t>> encode(const Replay& replay, std::string& error) {
    if (!in_bounds(replay, error)) return std::nullopt;
    Writer w;
    write_payload(replay, w);
    // The same limit decode() sets on the unpacked length, so an accepted run does not turn out
    // too large to read back.
    if (w.bytes.size() > kMaxPayloadBytes) {
        error = "the run is too long to keep";
        return std::nullopt;
    }
    std::vector<std::uint8_t> file(std::begin(kMagic), std::end(kMagic));
    file.push_back(kFormatVersion);
    put_u32_le(file, static_cast<std::uint32_t>(w.bytes.size()));
    const std::vector<std::uint8_t> packed = compress(w.bytes);
    if (packed.empty()) {
        error = "the replay could not be compressed";
        return std::nullopt;
    }
    file.insert(file.end(), packed.begin(), packed.end());
    // The check covers the header and the compressed bytes. It is computed as an argument, before
    // its own four bytes are appended.
    put_u32_le(file, crc32(file));
    if (file.size() > kMaxFileBytes) {
        error = "the run is too long to keep";
        return std::nullopt;
    }
    return file;
}

std::optional<Replay> decode(std::span<const std::uint8_t> file, std::string& error) {
    if (file.size() > kMaxFileBytes) {
        error = "the replay is too long (more than " + std::to_string(kMaxFileBytes) + " bytes)";
        return std::nullopt;
    }
    if (file.size() < 4 || std::memcmp(file.data(), kMagic, 4) != 0) {
        error = "not a replay";
        return std::nullopt;
    }
    // The lengths below depend on this: without it the version byte might not exist and body -
    // kHeaderBytes could wrap around.
    if (file.size() < kHeaderBytes + kCheckBytes) {
        error = "the replay is cut short";
        return std::nullopt;
    }
    // Tested before the check value, so a file of another format version is reported as such
    // rather than as damaged.
    if (file[4] != kFormatVersion) {
        error = "the replay is of format version " + std::to_string(file[4]) + "; this game reads version " +
                std::to_string(kFormatVersion);
        return std::nullopt;
    }
    // Everything before the check value. In a file of 100 bytes body is 96, and the compressed
    // stream is the 87 bytes from offset 9.
    const std::size_t body = file.size() - kCheckBytes;
    if (crc32(file.first(body)) != get_u32_le(file.data() + body)) {
        error = "the replay is cut short or damaged (its check does not match)";
        return std::nullopt;
    }
    const std::uint32_t size = get_u32_le(file.data() + 5);
    // The length is tested first because decompress() allocates that many bytes before it unpacks
    // anything.
    if (size > kMaxPayloadBytes) {
        error = "the run is too long (" + std::to_string(size) + " bytes unpacked)";
        return std::nullopt;
    }
    auto payload = decompress(file.subspan(kHeaderBytes, body - kHeaderBytes), size);
    if (!payload) {
        error = "the replay is damaged (it does not unpack)";
        return std::nullopt;
    }
    Reader reader(*payload);
    Replay replay = read_payload(reader);
    // The writer's bounds too, so that whatever is read can be written again (a run shared on, a best kept).
    if (reader.failed() || !in_bounds(replay, reader.error)) {
        error = "the replay is damaged: " + reader.error;
        return std::nullopt;
    }
    return replay;
}

}  // namespace platform::replay
