#pragma once
// Frame timing as the game reads and sets it.

#include <cstdint>

namespace platform {

struct Time {
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
    // Slack when a due time is compared with a clock: sums of frame deltas drift in the last bits.
    static constexpr double kEpsilon = 1e-9;

    float delta = 0;           // scaled seconds of this frame (real, capped, times time_scale)
    float unscaled_delta = 0;  // real seconds of this frame, capped
    double time = 0;           // scaled seconds since the scene began
    double unscaled_time = 0;  // real seconds since the scene began, capped per frame
    float time_scale = 1;      // 0 freezes play; 2 runs it twice as fast
    double fixed_step = 0.02;  // scaled seconds per physics tick
    int target_frame_rate = 60;
    std::uint64_t frame = 0;  // frames begun so far; the first frame is 1
};

}  // namespace platform
