#pragma once
// The flying knives and what comes with them:
//   two blades of distinct look that spin: a straight dagger with an amber grip, and a broad cleaver
//   with a violet one;
//   the marks that ride on a knife without spinning: a mint disc with an up arrow, a coral diamond with
//   a down arrow, so the swipe reads in shape and colour while the blade turns behind;
//   the warning sign at the screen edge, and the puff of smoke a knife leaves.

#include "platform/draw/sprite.h"
#include "platform/math.h"

namespace scene {

// The blades' length; their pivot is the middle of the grip's guard, about which they spin.
constexpr float kKnifeLength = 1.2f;
constexpr platform::Vec2 kWarningSignSize{0.84f, 0.76f};

struct KnifeArt {
    platform::Sprite dagger, cleaver;
    platform::Sprite mark_up, mark_down;
    platform::Sprite warning;
    platform::Sprite smoke;
};

KnifeArt make_knife_art();

}  // namespace scene
