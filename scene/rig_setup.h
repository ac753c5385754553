#pragma once
// The camera rig that follows the character down the column, the shaken camera beneath it, and the
// spike hanging from the rig at the top of the view.

#include "game/hazards/spike_glow.h"
#include "game/hazards/spike_handler.h"
#include "game/presentation/camera_follow.h"
#include "game/presentation/camera_shake.h"
#include "platform/object.h"
#include "scene/art/hazard_art.h"

namespace platform {
class Scene;
}

namespace scene {

struct Rig {
    platform::Object* rig = nullptr;
    CameraFollow* follow = nullptr;
    CameraShake* shake = nullptr;
    Spike_Handler* spike = nullptr;
    SpikeGlow* glow = nullptr;
};

// The character is given later, once it exists (CameraFollow::Charactor, SpikeGlow::character).
Rig build_rig(platform::Scene& scene, const HazardArt& art);

}  // namespace scene
