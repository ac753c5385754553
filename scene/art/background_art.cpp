#include "scene/art/background_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "scene/art/painter.h"

namespace scene {
namespace {

using platform::Circle;
using platform::Color;
using platform::Ellipse;
using platform::GradientStop;
using platform::Paint;
using platform::Polygon;
using platform::RoundedRect;
using platform::ShapeCanvas;
using platform::Vec2;

constexpr int kPanels = 8;
// Design units: a hundredth of a world unit.
constexpr Vec2 kPanel{kBackgroundPanelSize.x * kWorldDesignUnits, kBackgroundPanelSize.y* kWorldDesignUnits};
constexpr float kMid = kPanel.x / 2;
// Soft pictures: painted at well under the screen's density and stretched.
constexpr float kDensity = 0.25f;

Color depth_colour(const Backdrop& look, float t) {
    const auto& ramp = look.ramp;
    const auto* next =
        std::find_if(std::begin(ramp), std::end(ramp), [t](const GradientStop& s) { return s.offset >= t; });
    if (next == std::begin(ramp)) return next->color;
    if (next == std::end(ramp)) return ramp[std::size(ramp) - 1].color;
    const GradientStop& a = *(next - 1);
    return platform::lerp(a.color, next->color, (t - a.offset) / (next->offset - a.offset));
}

// Fixed decorations, the same on every start.
class Scatter final {
  public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float next(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    // Away from the middle, where the column hides everything.
    float side_x(float margin) {
        const float x = next(margin, kMid - 170);
        return next(0, 1) < 0.5f ? x : kPanel.x - x;
    }

  private:
    std::uint32_t state_;
};

// The panel's own stretch of the depth ramp.
std::vector<GradientStop> sky(const Backdrop& look, int panel) {
    const float top = static_cast<float>(panel) / kPanels, bottom = static_cast<float>(panel + 1) / kPanels;
    std::vector<GradientStop> stops;
    for (int i = 0; i <= 8; ++i) {
        const float f = static_cast<float>(i) / 8;
        stops.push_back({f, depth_colour(look, platform::lerp(top, bottom, f))});
    }
    return stops;
}

void cloud(ShapeCanvas& c, Vec2 at, float size, float alpha) {
    const Color white{1, 1, 1, alpha};
    c.fill(RoundedRect{{at.x - size * 1.6f, at.y - size * 0.2f}, {size * 3.2f, size * 0.9f}, size * 0.45f},
           white);
    c.fill(Circle{{at.x - size * 0.7f, at.y - size * 0.1f}, size * 0.75f}, white);
    c.fill(Circle{{at.x + size * 0.35f, at.y - size * 0.35f}, size}, white);
}

void paint_clouds(ShapeCanvas& c, int panel, int count, float alpha) {
    Scatter s(static_cast<std::uint32_t>(panel) + 11);
    for (int i = 0; i < count; ++i) {
        const float size = s.next(38, 70);
        cloud(c, {s.side_x(0), s.next(size * 2, kPanel.y - size * 2)}, size, alpha * s.next(0.6f, 1));
    }
}

void paint_stars(ShapeCanvas& c, int panel, int count, float from_y, float to_y) {
    Scatter s(static_cast<std::uint32_t>(panel) + 31);
    for (int i = 0; i < count; ++i) {
        const Vec2 at{s.next(10, kPanel.x - 10), s.next(from_y, to_y)};
        const float r = s.next(2, 4.5f);
        // Fainter towards the top: the stars come out as the sky darkens.
        const float a =
            s.next(0.35f, 0.85f) * std::clamp((at.y - from_y) / (to_y - from_y) + 0.2f, 0.0f, 1.0f);
        c.fill(Circle{at, r}, Color{1, 1, 1, a});
    }
}

void paint_hills(ShapeCanvas& c, float base) {
    // Two ridges, the far one lighter, each fading down into the ground the panel's gradient already is.
    const Color ridges[2] = {hex(0x6c63b8), hex(0x4a4290)};
    constexpr float kFade = 300;
    for (int layer = 0; layer < 2; ++layer) {
        const float top = base + static_cast<float>(layer) * 60 - 70;
        std::vector<Vec2> pts{{-10, top + kFade}};
        for (int i = 0; i <= 12; ++i) {
            const float x = kPanel.x * static_cast<float>(i) / 12;
            const float wave =
                std::sin(static_cast<float>(i) * (layer ? 1.9f : 1.3f) + static_cast<float>(layer));
            pts.push_back({x, top + wave * 40});
        }
        pts.push_back({kPanel.x + 10, top + kFade});
        c.fill(Polygon{pts, platform::FillRule::nonzero, 6},
               Paint::linear({0, top - 40}, {0, top + kFade}, ridges[layer], with_alpha(ridges[layer], 0)));
    }
}

// A jagged rock wall down one side; its edge meets the panel's top and bottom at the same x in every
// panel, so walls run on from one panel into the next. Its inner edge catches a little light: the same
// outline drawn once in the rim colour and again, moved back towards the side, in the rock's.
void paint_wall(ShapeCanvas& c, int panel, bool left, float from_y, Color rock, Color rim) {
    Scatter s(static_cast<std::uint32_t>(panel) * 7 + (left ? 1 : 2));
    constexpr float kEdge = 95;
    // A wall that starts inside the panel grows out of the side; one that runs on starts at kEdge.
    std::vector<Vec2> pts{{-20, from_y}, {from_y > 0 ? 10 : kEdge, from_y}};
    for (float y = from_y + 110; y < kPanel.y - 90; y += s.next(120, 220))
        pts.push_back({s.next(55, 185), y});
    pts.push_back({kEdge, kPanel.y});
    pts.push_back({-20, kPanel.y});
    std::vector<Vec2> back = pts;
    for (Vec2& p : back) p.x -= 7;
    if (!left) {
        for (Vec2& p : pts) p.x = kPanel.x - p.x;
        for (Vec2& p : back) p.x = kPanel.x - p.x;
    }
    c.fill(Polygon{pts, platform::FillRule::nonzero, 8}, rim);
    c.fill(Polygon{back, platform::FillRule::nonzero, 8}, rock);
}

void paint_crystals(ShapeCanvas& c, int panel, int count, Color glow, Color core) {
    Scatter s(static_cast<std::uint32_t>(panel) + 53);
    for (int i = 0; i < count; ++i) {
        const bool left = s.next(0, 1) < 0.5f;
        const Vec2 at{left ? s.next(40, 130) : kPanel.x - s.next(40, 130), s.next(80, kPanel.y - 80)};
        const float h = s.next(22, 40);
        c.fill(Circle{at, h * 1.8f}, Paint::radial(at, h * 1.8f, glow, with_alpha(glow, 0)));
        const float lean = left ? 8.0f : -8.0f;
        c.fill(Polygon{{{at.x - h * 0.3f, at.y + h * 0.4f},
                        {at.x + lean * 0.3f, at.y - h},
                        {at.x + h * 0.3f, at.y + h * 0.4f}},
                       platform::FillRule::nonzero,
                       2},
               core);
    }
}

void paint_glow_orbs(ShapeCanvas& c, int panel, int count) {
    Scatter s(static_cast<std::uint32_t>(panel) + 97);
    const Color tints[] = {hex(0x4ff0d8), hex(0x8f7bff), hex(0xff6fd1)};
    for (int i = 0; i < count; ++i) {
        const Vec2 at{s.side_x(20), s.next(40, kPanel.y - 40)};
        const float r = s.next(6, 16);
        const Color tint = tints[i % 3];
        c.fill(Circle{at, r * 3.5f},
               Paint::radial(at, r * 3.5f, with_alpha(tint, 0.25f), with_alpha(tint, 0)));
        c.fill(Circle{at, r}, Paint::radial(at, r, Color{1, 1, 1, 0.9f}, with_alpha(tint, 0.6f)));
    }
}

void paint_panel(ShapeCanvas& c, const Backdrop& look, int panel) {
    // Opaque: the inside of a wall then costs a copy per pixel instead of a blend.
    const Color rock = look.rock, deep_rock = look.deep_rock, rim = look.rim, deep_rim = look.deep_rim;
    switch (panel) {
        case 0:
            // The sun's warmth high on the right.
            c.fill(Circle{{kPanel.x - 120, 160}, 320},
                   Paint::radial({kPanel.x - 120, 160}, 320, Color{1, 0.97f, 0.85f, 0.55f},
                                 Color{1, 0.95f, 0.8f, 0}));
            paint_clouds(c, panel, 7, 0.75f);
            break;
        case 1:
            paint_clouds(c, panel, 6, 0.55f);
            break;
        case 2:
            paint_stars(c, panel, 40, kPanel.y * 0.35f, kPanel.y);
            c.fill(Circle{{150, 420}, 46}, hex(0xfff6dc, 0.9f));
            c.fill(Circle{{172, 404}, 42}, depth_colour(look, 2.3f / kPanels));
            break;
        case 3:
            paint_stars(c, panel, 30, 0, kPanel.y * 0.35f);
            paint_hills(c, kPanel.y * 0.45f);
            paint_wall(c, panel, true, kPanel.y * 0.6f, rock, rim);
            paint_wall(c, panel, false, kPanel.y * 0.6f, rock, rim);
            break;
        case 4:
        case 5:
            paint_wall(c, panel, true, 0, rock, rim);
            paint_wall(c, panel, false, 0, rock, rim);
            paint_crystals(c, panel, panel == 4 ? 5 : 8, hex(0x6ff2e0, 0.5f), hex(0xb8fff4));
            break;
        default:
            paint_wall(c, panel, true, 0, deep_rock, deep_rim);
            paint_wall(c, panel, false, 0, deep_rock, deep_rim);
            paint_glow_orbs(c, panel, panel == kPanels - 1 ? 16 : 10);
            paint_crystals(c, panel, 6, hex(0xff6fd1, 0.5f), hex(0xffd1f1));
            break;
    }
}

}  // namespace

Backdrop classic_backdrop() {
    return {.name = "",
            .ramp = {{
                {0.00f, hex(0x5aaef0)},  // sky
                {0.15f, hex(0x9fd6f6)},  // bright low sky
                {0.27f, hex(0x98a3ea)},  // dusk
                {0.38f, hex(0x5e55ae)},  //
                {0.47f, hex(0x3b3574)},  // the ground
                {0.62f, hex(0x2a2758)},  // cave
                {0.80f, hex(0x1b1c44)},  // deep
                {1.00f, hex(0x0e1332)},
            }},
            .rock = hex(0x18173f),
            .deep_rock = hex(0x0b0d27),
            .rim = hex(0x453f86),
            .deep_rim = hex(0x1c4a5c)};
}

std::vector<platform::Sprite> make_background_art(const Backdrop& look) {
    std::vector<platform::Sprite> panels;
    for (int i = 0; i < kPanels; ++i)
        panels.push_back(painted({.name = "background_" + look.name + std::to_string(i),
                                  .size = kBackgroundPanelSize,
                                  .density = kDensity,
                                  .backdrop = sky(look, i)},
                                 [i, look](ShapeCanvas& c) { paint_panel(c, look, i); }));
    return panels;
}

}  // namespace scene
