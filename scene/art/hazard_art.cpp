#include "scene/art/hazard_art.h"

#include "scene/art/painter.h"

namespace scene {
namespace {

using platform::Circle;
using platform::Color;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Vec2;

constexpr Color kInk = hex(0x1c1830);

// Design units: a hundredth of a world unit. The bar runs off both sides of the screen.
constexpr float kWidth = kSpikeWidth * kWorldDesignUnits;
constexpr float kBarBottom = 58;
constexpr float kTips = 106;
constexpr float kToothWidth = 42;
constexpr Vec2 kSpikeBox{kWidth, kTips + 4};

void paint_spike(ShapeCanvas& c) {
    // Teeth first: the bar's lip overlaps their roots. Each is lit on its left face and shaded on its
    // right, so the row reads as steel.
    const int teeth = static_cast<int>(kWidth / kToothWidth) + 1;
    const float start = (kWidth - static_cast<float>(teeth) * kToothWidth) / 2;
    for (int i = 0; i < teeth; ++i) {
        const float x0 = start + static_cast<float>(i) * kToothWidth, x1 = x0 + kToothWidth,
                    mid = (x0 + x1) / 2;
        const Polygon tooth{{{x0 + 3, kBarBottom - 6}, {x1 - 3, kBarBottom - 6}, {mid, kTips - 2}},
                            platform::FillRule::nonzero,
                            2};
        c.fill(Polygon{tooth.points, tooth.rule, 4.5f}, kInk);
        c.fill(tooth, Paint::linear({0, kBarBottom}, {0, kTips}, hex(0x8f9ab3), hex(0x5f6985)));
        c.with_clip(tooth, [&] {
            c.fill(Polygon{{{x0, kBarBottom - 8}, {mid, kBarBottom - 8}, {mid, kTips + 2}}},
                   Paint::linear({0, kBarBottom}, {0, kTips}, hex(0xe9eef7), hex(0xaab4ca)));
        });
    }
    const RoundedRect bar{{-20, -20}, {kWidth + 40, kBarBottom + 20}, 14};
    c.shadow(bar, {.offset = {0, 4}, .blur = 6, .color = {0.05f, 0.03f, 0.12f, 0.45f}});
    c.fill(bar, Paint::linear({0, 0}, {0, kBarBottom},
                              {{0, hex(0x262b3d)}, {0.75f, hex(0x434c66)}, {1, hex(0x56607e)}}));
    c.inner_shadow(bar, {.offset = {0, -3}, .blur = 2, .color = {1, 1, 1, 0.3f}});
    // Rivets along the bar, and a bright edge along its lip.
    for (float x = 35; x < kWidth; x += 70) {
        c.fill(Circle{{x, 27}, 6}, hex(0x1f2333));
        c.fill(Circle{{x - 0.8f, 26}, 4.4f}, Paint::linear({0, 21}, {0, 31}, hex(0xb9c2d8), hex(0x5e6884)));
    }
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
