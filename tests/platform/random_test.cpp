/*
 * Tests the seeded random generator in two ways. Some tests pin exact outputs, so that a seed
 * replays the same sequence. The others draw many values from a fixed seed and check bounds and
 * distribution. Since the seeds are fixed, the statistical tests give the same result on each run;
 * their tolerances matter only when the generator or the order of draws changes.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace platform {
namespace {

TEST(Random, SameSeedGivesTheSameSequenceAndReseedingRestartsIt) {
    Random a(99);
    Random b(99);
    Random other(100);
    std::vector<std::uint32_t> first;
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t v = a.next_u32();
        first.push_back(v);
        EXPECT_EQ(v, b.next_u32());
        if (v != other.next_u32()) ++differences;
    }
    // Neighbouring seeds must give unrelated sequences; the slack of a few matches allows for
    // chance.
    EXPECT_GT(differences, 990);
    a.seed(99);
    for (std::uint32_t v : first) EXPECT_EQ(a.next_u32(), v);
}

// Pinned from this generator: a change here breaks every recorded replay.
TEST(Random, SeedOneGivesTheRecordedValues) {
    // Built without a seed, yet held to the sequence of seed 1, so this also pins the default
    // seed.
    Random bits;
    for (std::uint32_t expected :
         {1412771199u, 1791099446u, 124312908u, 1968572995u, 1080415314u, 2578637408u}) {
        EXPECT_EQ(bits.next_u32(), expected);
    }
    Random ints(1);
    // These follow from the raw values above: 1412771199 is about 0.3289 of 2^32, times 20
    // possible values is 6.58, and -10 + 6 gives -4.
    for (int expected : {-4, -2, -10, -1, -5, 2}) EXPECT_EQ(ints.range_int(-10, 10), expected);
    Random floats(1);
    for (float expected : {0.328936428f, 0.417022884f, 0.0289438404f, 0.458344162f}) {
        EXPECT_EQ(floats.value(), expected);
    }
}

TEST(Random, RangeIntStaysInsideTheHalfOpenRange) {
    struct Case {
        int min, max_exclusive;
    };
    // INT_MIN to INT_MAX spans 2^32 - 1 values, a width that does not fit in an int. The one-value
    // ranges must return their minimum each time.
    const std::vector<Case> cases = {
        {0, 1},
        {0, 2},
        {-5, 5},
        {-100, -90},
        {-1, 0},
        {INT_MIN, 0},
        {0, INT_MAX},
        {INT_MIN, INT_MAX},
        {INT_MIN, INT_MIN + 1},
        {INT_MAX - 1, INT_MAX},
    };
    Random random(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max_exclusive));
        for (int i = 0; i < 5000; ++i) {
            const int v = random.range_int(c.min, c.max_exclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max_exclusive);
        }
    }
}

TEST(Random, RangeIntOfAnEmptyRangeIsItsMinimum) {
    struct Case {
        int min, max_exclusive;
    };
    Random random(5);
    // A maximum equal to or below the minimum counts as empty, so {3, 2} gives 3 and the bounds
    // are not swapped.
    for (const auto& c : std::vector<Case>{{3, 3}, {3, 2}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}, {0, -1}}) {
        EXPECT_EQ(random.range_int(c.min, c.max_exclusive), c.min);
    }
}

TEST(Random, RangeIntReachesEveryValueEvenly) {
    Random random(11);
    std::array<int, 7> counts{};
    constexpr int kDraws = 70000;
    // Adding 3 maps the results -3..3 to the indexes 0..6.
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.range_int(-3, 4) + 3)];
    // 10000 expected per value, give or take 500, which is over five standard deviations.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 7, kDraws / 7 / 20);
}

TEST(Random, RangeIntHasNoModuloBiasOnAWideRange) {
    // 3 * 2^30 values: a plain modulo would make the lowest third twice as likely as the others.
    Random random(13);
    const int min = INT_MIN;
    const int max = 1 << 30;  // INT_MIN + 3 * 2^30
    const long long third = 1ll << 30;
    int low = 0;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        // Widened before subtracting, because the offset can reach 3 * 2^30 - 1 and overflow an
        // int.
        if (static_cast<long long>(random.range_int(min, max)) - min < third) ++low;
    }
    // An even spread puts about 20000 draws in the lowest third, with 1200 allowed either way. A
    // plain modulo would put about 30000 there.
    EXPECT_NEAR(low, kDraws / 3, kDraws / 50);
}

TEST(Random, FloatsStayInsideTheClosedRange) {
    struct Case {
        float min, max;
    };
    // The last range is 6.8e38 wide, more than a float can hold, so computing max - min directly
    // would give infinity. Between 5 and 5.0001 there are only some two hundred floats, so
    // rounding can land on an end.
    const std::vector<Case> cases = {{0, 1},       {-1, 1},     {-10, -9},
                                     {5, 5.0001f}, {0, 1e-30f}, {-3.4e38f, 3.4e38f}};
    Random random(17);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        // Start at the opposite ends so that the first draw replaces both.
        float lowest = c.max, highest = c.min;
        for (int i = 0; i < 20000; ++i) {
            const float v = random.range_float(c.min, c.max);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Spread over the range, not stuck at one end.
        EXPECT_LT(lowest, c.min + (c.max / 2 - c.min / 2) * 0.1f);
        // Each bound is halved before subtracting to stay finite on the widest range. A tenth of
        // half the width is 5% of the range, so for 0..1 the highest draw must pass 0.95.
        EXPECT_GT(highest, c.max - (c.max / 2 - c.min / 2) * 0.1f);
    }
    EXPECT_EQ(random.range_float(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.range_float(2.5f, -1.0f), 2.5f);
}

TEST(Random, ValueCoversZeroToOne) {
    Random random(19);
    double sum = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(Random, InsideUnitSphereIsUniformInTheBall) {
    Random random(23);
    constexpr int kDraws = 40000;
    int inner = 0;  // within radius 1/2, which holds 1/8 of the ball's volume
    std::array<int, 8> octants{};
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 p = random.inside_unit_sphere();
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        ASSERT_LE(length, 1.0f);
        if (length < 0.5f) ++inner;
        // One bit per negative axis: x and z below zero give 1 | 4 = 5.
        ++octants[(p.x < 0 ? 1u : 0u) | (p.y < 0 ? 2u : 0u) | (p.z < 0 ? 4u : 0u)];
    }
    // About 5000 draws, give or take 400. Picking the radius uniformly would crowd the centre and
    // put about 20000 here.
    EXPECT_NEAR(inner, kDraws / 8, kDraws / 100);
    for (int count : octants) EXPECT_NEAR(count, kDraws / 8, kDraws / 100);

    Random a(29), b(29);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.inside_unit_sphere(), b.inside_unit_sphere());
}

}  // namespace
}  // namespace platform
