#pragma once
// The game's one seedable random source. The generator (PCG32) and every mapping to a range are our own
// integer and IEEE float arithmetic, so a seed replays the same run on every compiler and target.

#include <cstdint>

#include "platform/math.h"

namespace platform {

class Random final {
  public:
    explicit Random(std::uint64_t seed = 1) { this->seed(seed); }

    void seed(std::uint64_t seed);

    std::uint32_t next_u32();

    // The generator's whole state, so that a replay can go on from where a run began.
    std::uint64_t state() const { return state_; }
    void set_state(std::uint64_t state) { state_ = state; }

    // Uniform in [min, max_exclusive); min when the range is empty.
    int range_int(int min, int max_exclusive);
    // Uniform in [min, max], both ends included; min when max <= min.
    float range_float(float min, float max);
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in the ball of radius 1.
    Vec3 inside_unit_sphere();

  private:
    std::uint64_t state_ = 0;
};

}  // namespace platform
