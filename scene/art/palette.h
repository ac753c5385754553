#pragma once
// The colours the pictures share: the dark ink of lines and labels, white, and the drop shadows.

#include "platform/math.h"
#include "scene/art/painter.h"

namespace scene {

constexpr platform::Color kInk = hex(0x2b2340);      // on the light pieces: the blocks and the hero
constexpr platform::Color kDeepInk = hex(0x1c1830);  // on steel and warnings: spike, knives, the pennant
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kShadow{0.05f, 0.03f, 0.15f, 0.35f};     // under the canvas's pieces
constexpr platform::Color kDeepShadow{0.08f, 0.03f, 0.14f, 0.4f};  // under the knives and the pennant

}  // namespace scene
