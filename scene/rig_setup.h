#pragma once
// The camera rig that follows the character down the column, the shaken camera beneath it, and the
// spike hanging from the rig at the top of the view.

#include "game/hazards/spike_handler.h"
#include "game/presentation/camera_follow.h"
#include "game/presentation/camera_shake.h"
#include "platform/draw/sprite.h"
#include "platform/object.h"

namespace platform {
class Scene;
}

namespace scene {

struct Rig {
    platform::Object* rig = nullptr;
    CameraFollow* follow = nullptr;
    CameraShake* shake = nullptr;
    Spike_Handler* spike = nullptr;
};

// The character is given later, once it exists (CameraFollow::Charactor).
Rig build_rig(platform::Scene& scene, platform::Sprite spike_art);

}  // namespace scene
