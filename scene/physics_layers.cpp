/*
 * Visits each ordered pair of the four layers, a layer with itself included, so both orders of a
 * pair get the same answer.
 */
#include "scene/physics_layers.h"

#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace scene {

void set_up_physics_layers(platform::Scene& scene) {
    platform::PhysicsWorld& world = scene.system<platform::PhysicsWorld>();
    constexpr int kLayers[] = {kGroundLayer, kPlayerLayer, kSpikeLayer, kKnifeLayer};
    for (int a : kLayers)
        for (int b : kLayers) world.set_layers_meet(a, b, a == kPlayerLayer || b == kPlayerLayer);
}

}  // namespace scene
