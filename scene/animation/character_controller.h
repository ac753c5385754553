#pragma once
// The hero's state machine over its clips, driven by the character's twelve action triggers.
//
// - A strike trigger starts its strike from any living state; the strikes' impact events fire early.
// - "HURT" waits for a running strike to end, so a hurt never swallows a strike's impact.
// - "DEATH" wins from any living state; the dead pose holds until "REVIVE", the only way out.
// - Every clip but idle's and death's returns to idle when it ends.

#include <memory>

#include "platform/animation/animator_controller.h"
#include "scene/animation/character_clips.h"

namespace scene {

std::shared_ptr<const platform::AnimatorController> make_character_controller(const CharacterClips& clips);

}  // namespace scene
