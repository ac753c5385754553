#include "platform/physics/body.h"

#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace platform {

Body::~Body() {
    if (world_) world_->detach(*this);
}

void Body::on_created() {
    world_ = &scene().system<PhysicsWorld>();
    world_->attach(*this);
}

}  // namespace platform
