/*
 * Pins an opacity that is 0 from the given distance outward and 1 at contact, clamped past both
 * ends.
 */
#include "game/hazards/spike_glow.h"

#include <gtest/gtest.h>

namespace {

TEST(SpikeGlow, IsInvisibleFromItsFullDistanceAndWholeOnceTheTeethTouch) {
    const struct { float gap, opacity; } cases[] = {{3, 0}, {4, 0}, {1.5f, 0.5f}, {0, 1}, {-0.2f, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SpikeGlow::opacity(c.gap, 3), c.opacity) << c.gap;
}

}  // namespace
