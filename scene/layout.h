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

// The spike's tips rest this far above the character's head. Its teeth show whole in the top of the
// view; the bar they hang from runs on above it.
constexpr float kSpikeGap = 3.0f;
constexpr float kSpikeTeeth = 0.42f;  // tips to the bar
constexpr float kSpikeSensed = 1.0f;  // the trigger's height, up from the tips
constexpr float kSpikeAboveCharacter = kCharacterSize.y + kSpikeGap;  // the tips, from the feet
static_assert(kSpikeAboveCharacter + kSpikeTeeth <= kCameraHalfHeight - kCharacterAboveCentre,
              "the resting spike's teeth must show at the top of the view");

}  // namespace scene
