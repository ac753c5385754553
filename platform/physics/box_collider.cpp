#include "platform/physics/box_collider.h"

#include "platform/object.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"

namespace platform {

void BoxCollider::on_created() {
    world_ = &scene().system<PhysicsWorld>();
    registration_.join(world_->colliders_, *this);
}

void BoxCollider::on_deactivated() {
    world_->end_contacts_of(*this);
}

// The scene frees the object right after its removal hooks: the other sides of its contacts must
// hear of it now, while it can still be named.
void BoxCollider::on_removed() {
    if (world_) world_->deliver();
}

Aabb BoxCollider::work_out_box() const {
    const Object& o = object();
    const auto [p, s] = o.world_placement();
    box_ = Aabb::around({p.x + offset.x * s.x, p.y + offset.y * s.y}, {size.x * s.x, size.y * s.y});
    box_size_ = size;
    box_offset_ = offset;
    box_version_ = o.transform_version();
    return box_;
}

}  // namespace platform
