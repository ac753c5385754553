#include "scene/rig_setup.h"

#include <string>

#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "scene/art/sorting_layers.h"
#include "scene/layout.h"
#include "scene/physics_layers.h"

namespace scene {

namespace {
// A jolt the eye reads without losing the column: a strike's, not an earthquake's.
constexpr float kShakeRadius = 0.1f;
}  // namespace

Rig build_rig(platform::Scene& scene, const HazardArt& art) {
    platform::Object& rig = scene.create("CameraRig");
    rig.set_position({0, kCharacterStartY - kCharacterAboveCentre, 0});
    CameraFollow& follow = rig.add<CameraFollow>();

    platform::Object& eye = scene.create("MainCamera", &rig);
    eye.add<platform::Camera>().half_height = kCameraHalfHeight;
    CameraShake& shake = eye.add<CameraShake>();
    shake.shakeAmount = kShakeRadius;

    // A sibling of the camera, not its child: the spike must not shake with the view. Its position is
    // the line of its tips.
    platform::Object& spike = scene.create("Spike", &rig);
    spike.set_tag("spike");
    spike.set_layer(kSpikeLayer);
    spike.set_local_position({0, kCharacterAboveCentre + kSpikeAboveCharacter, 0});
    platform::BoxCollider& box = spike.add<platform::BoxCollider>();
    box.size = {kSpikeWidth, kSpikeSensed};
    box.offset = {0, kSpikeSensed / 2};
    box.is_trigger = true;
    spike.add<platform::SpriteRenderer>(art.spike).sorting_layer = kHazardLayer;
    Spike_Handler& handler = spike.add<Spike_Handler>();

    constexpr int kSideCopies = 2;
    platform::Object& glow = scene.create("Glow", &spike);
    glow.set_local_scale({2 * kSideCopies + 1, 1, 1});  // even across its width: stretching shows nothing
    platform::SpriteRenderer& red = glow.add<platform::SpriteRenderer>(art.glow);
    red.sorting_layer = kHazardLayer;
    red.order = -1;
    red.color.a = 0;
    SpikeGlow& fade = glow.add<SpikeGlow>();
    fade.glow = platform::handle_of(red);
    fade.head_height = kCharacterSize.y;
    fade.full_at = kSpikeGap;
    // Copies edge to edge on both sides, for a window wider than a phone: the teeth and rivets repeat
    // across the picture's edges without a seam. The trigger stays the play area's width.
    for (int side = -kSideCopies; side <= kSideCopies; ++side) {
        if (side == 0) continue;
        platform::Object& copy = scene.create("SpikeSide" + std::to_string(side), &spike);
        copy.set_local_position({static_cast<float>(side) * kSpikeWidth, 0, 0});
        copy.add<platform::SpriteRenderer>(art.spike).sorting_layer = kHazardLayer;
    }
    return {&rig, &follow, &shake, &handler, &fade};
}

}  // namespace scene
