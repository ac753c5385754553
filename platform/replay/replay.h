#pragma once
// A recorded run: what a fresh scene needs to play it again frame for frame (the screen, the stored
// values the run reads, the clock and the random source as the run began) and what each frame was
// given (its real time and the input delivered to it), with the result the run reached, to check a
// playback against. The game decides which stored values and figures go in; the engine only keeps them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs.h"
#include "platform/touch.h"

namespace platform::replay {

struct Frame {
    float seconds = 0;  // real seconds, as the scene stepped them (0 to Time::kMaxFrameSeconds)
    std::vector<TouchEvent> touches;
    std::vector<Key> keys;
    bool pause = false;  // a pause was asked for
    bool away = false;   // the app went to the background
    bool back = false;   // and came back (after away when both)
    friend bool operator==(const Frame&, const Frame&) = default;
};

// The scene's clock and random source at the moment the run began.
struct Clock {
    std::uint64_t random = 0;  // the random source's state: the column's seed
    double physics_accumulator = 0;
    double time = 0;
    double unscaled_time = 0;
    friend bool operator==(const Clock&, const Clock&) = default;
};

struct Replay {
    std::string game;  // the game and version that recorded it
    int width = 0;     // screen pixels
    int height = 0;
    float density = 1;
    bool reduce_motion = false;                            // the system's own wish, as the host gave it
    std::vector<std::pair<std::string, PrefValue>> prefs;  // stored values as the run began
    std::uint32_t earlier_runs = 0;   // runs that reach their result in the replay before the one it is of
    std::vector<TouchEvent> held;     // fingers down as the first frame began
    std::vector<TouchEvent> carried;  // touches queued before and held over into the first frame
    bool away = false;                // the app was in the background as the first frame began
    std::uint64_t lead_frames = 0;    // frames the scene ran before the run's first
    Clock clock;
    std::vector<std::int64_t> carry;   // the game's own state the runs before leave to the run
    std::vector<Frame> frames;         // the first is the frame in which the run began
    std::vector<std::int64_t> result;  // the game's figures of the result, in its own order
    friend bool operator==(const Replay&, const Replay&) = default;
};

}  // namespace platform::replay
