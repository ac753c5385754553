#pragma once
// Where the run's pieces stand in the world. The camera shows a fixed height; the character stands a
// little over a third of the way down the view, so most of the screen shows the blocks coming.

#include "platform/math.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"

namespace scene {

constexpr float kColumnTop = 0;  // world y of the first block's middle
constexpr float kCameraHalfHeight = 5.5f;
constexpr float kCharacterDownTheView = 0.38f;  // of the view's height, from its top
// The character's resting point (its feet) sits this far above the camera's centre.
constexpr float kCharacterAboveCentre = kCameraHalfHeight - 2 * kCameraHalfHeight * kCharacterDownTheView;

// The character's position is the point between its feet: standing on the first block.
constexpr float kCharacterStartY = kColumnTop + kBlockSize.y / 2;

// The spike's teeth rest this far above the character's head; the bar is drawn and sensed above them,
// in the top of the view.
constexpr float kSpikeGap = 3.0f;
constexpr platform::Vec2 kSpikeSize{12.0f, 0.5f};  // wider than any phone shows
constexpr float kSpikeAboveCharacter = kCharacterSize.y + kSpikeGap + kSpikeSize.y / 2;
static_assert(kSpikeAboveCharacter + kSpikeSize.y / 2 <= kCameraHalfHeight - kCharacterAboveCentre,
              "the resting spike must show whole at the top of the view");

}  // namespace scene
