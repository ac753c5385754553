#pragma once
// The player's character standing on the first block: its body and collider, its animator with the
// twelve actions, the receiver of the strike clips' impact events, and the gesture lists bound to it.

#include <functional>
#include <memory>

#include "game/character/charactor_control.h"
#include "game/character/health_control.h"
#include "game/input/swipe_detector.h"
#include "platform/animation/animator_controller.h"
#include "platform/object.h"

namespace platform {
class Scene;
}

namespace scene {

struct CharacterLook {
    std::shared_ptr<const platform::AnimatorController> controller;
    std::function<void(platform::Object& root)> build_visual;  // the drawn parts, under the character
};

CharactorControl& build_character(platform::Scene& scene, Health_Control& hearts, const CharacterLook& look);

// Each gesture list to the character's strike of the same name.
void bind_gestures(SwipeDetector& detector, CharactorControl& character);

}  // namespace scene
