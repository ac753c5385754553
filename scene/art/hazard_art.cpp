#include "scene/art/hazard_art.h"

#include "scene/art/painter.h"
#include "scene/art/palette.h"

namespace scene {
namespace {

using platform::Circle;
using platform::Color;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Vec2;

// Design units: a hundredth of a world unit. The bar runs off both sides of the screen.
constexpr float kWidth = kSpikeWidth * kWorldDesignUnits;
constexpr float kBarBottom = 58;
constexpr float kTips = 106;
constexpr float kToothWidth = 42;
constexpr Vec2 kSpikeBox{kWidth, kTips + 4};

void paint_spike(ShapeCanvas& c) {
    // Teeth first: the bar's lip overlaps their roots. Each is lit on its left face and shaded on its
    // right, so the row reads as steel. Solid colours: a gradient's table per tooth would cost more than
    // the tooth.
    const int teeth = static_cast<int>(kWidth / kToothWidth) + 1;
    const float start = (kWidth - static_cast<float>(teeth) * kToothWidth) / 2;
    for (int i = 0; i < teeth; ++i) {
        const float x0 = start + static_cast<float>(i) * kToothWidth, x1 = x0 + kToothWidth,
                    mid = (x0 + x1) / 2;
        const Polygon tooth{{{x0 + 3, kBarBottom - 6}, {x1 - 3, kBarBottom - 6}, {mid, kTips - 2}},
                            platform::FillRule::nonzero,
                            2};
        c.fill(Polygon{tooth.points, tooth.rule, 4.5f}, kDeepInk);
        c.fill(tooth, hex(0x737e9a));
        c.fill(Polygon{{{x0 + 3.5f, kBarBottom - 6}, {mid, kBarBottom - 6}, {mid, kTips - 3.5f}}},
               hex(0xd4dbea));
    }
    const RoundedRect bar{{-20, -20}, {kWidth + 40, kBarBottom + 20}, 14};
    // Solid bands rather than a gradient: the bar spans the screen, and solid fills are copies.
    c.fill(bar, hex(0x2b3044));
    c.fill(RoundedRect{{-20, kBarBottom * 0.55f}, {kWidth + 40, kBarBottom * 0.45f}, 0}, hex(0x3b4259));
    c.fill(RoundedRect{{-20, kBarBottom * 0.8f}, {kWidth + 40, kBarBottom * 0.2f}, 0}, hex(0x4a5370));
    // Rivets along the bar, and a bright edge along its lip over a dark seam.
    for (float x = 35; x < kWidth; x += 70) {
        c.fill(Circle{{x, 27}, 6}, hex(0x1f2333));
        c.fill(Circle{{x - 0.8f, 26}, 4.4f}, hex(0x9aa4bd));
        c.fill(Circle{{x - 2, 24.5f}, 1.6f}, hex(0xe6ebf5));
    }
    c.fill(RoundedRect{{-20, kBarBottom - 3}, {kWidth + 40, 4}, 2}, kDeepInk);
    c.fill(RoundedRect{{-20, kBarBottom - 7}, {kWidth + 40, 3}, 1.5f}, hex(0x8792b0, 0.8f));
}

constexpr Vec2 kGlowBox{kWidth, 200};

void paint_glow(ShapeCanvas& c) {
    c.fill(RoundedRect{{0, 0}, kGlowBox, 0}, Paint::linear({0, 0}, {0, kGlowBox.y},
                                                           {{0, Color{1, 0.18f, 0.22f, 0.55f}},
                                                            {0.35f, Color{1, 0.2f, 0.25f, 0.22f}},
                                                            {1, Color{1, 0.2f, 0.3f, 0}}}));
}

}  // namespace

HazardArt make_hazard_art() {
    constexpr float u = 1 / kWorldDesignUnits;
    return {
        .spike =
            painted({.name = "spike", .size = kSpikeBox * u, .pivot = {0.5f, 4 / kSpikeBox.y}}, paint_spike),
        // A soft picture: painted at a quarter of the density and stretched.
        .glow = painted({.name = "spike_glow", .size = kGlowBox * u, .pivot = {0.5f, 1}, .density = 0.25f},
                        paint_glow),
    };
}

}  // namespace scene
