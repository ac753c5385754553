/*
 * Enters each new body into its scene's physics world, which steps it.
 */
#include "platform/physics/body.h"

#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace platform {

void Body::on_created() {
    registration_.join(scene().system<PhysicsWorld>().bodies_, *this);
}

}  // namespace platform
