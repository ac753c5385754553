#include "platform/random.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// Any odd increment picks a stream; one fixed stream keeps the seed the only input.
constexpr std::uint64_t kIncrement = 1442695040888963407ull;

// 24 bits: every value is exact in a float, so value() reaches 1 exactly.
constexpr std::uint32_t kFloatBits = 24;
constexpr float kFloatScale = 1.0f / static_cast<float>((1u << kFloatBits) - 1);

}  // namespace

void Random::seed(std::uint64_t seed) {
    state_ = 0;
    next_u32();
    state_ += seed;
    next_u32();
}

std::uint32_t Random::next_u32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range_int(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    // The span fits 32 unsigned bits even for INT_MIN..INT_MAX; widen before subtracting.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max_exclusive) - min);
    // Multiply-and-shift with rejection of the short end (Lemire): unbiased, rarely divides.
    std::uint64_t product = static_cast<std::uint64_t>(next_u32()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(next_u32()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::value() {
    return static_cast<float>(next_u32() >> (32 - kFloatBits)) * kFloatScale;
}

float Random::range_float(float min, float max) {
    if (!(max > min)) return min;
    const float t = value();
    // Weighted sum rather than min + (max - min) * t: no overflow for huge ranges, and exact at both ends.
    // One product per statement so that no compiler fuses them into a multiply-add and rounds differently.
    const float from_min = min * (1.0f - t);
    const float from_max = max * t;
    return std::clamp(from_min + from_max, min, max);
}

Vec3 Random::inside_unit_sphere() {
    // Rejection from the cube keeps the ball uniform; about 1.9 tries on average.
    for (;;) {
        const Vec3 p{range_float(-1, 1), range_float(-1, 1), range_float(-1, 1)};
        // Separate statements, as above: a fused multiply-add would move points across the boundary.
        const float xx = p.x * p.x;
        const float yy = p.y * p.y;
        const float zz = p.z * p.z;
        if (xx + yy + zz <= 1.0f) return p;
    }
}

}  // namespace platform
