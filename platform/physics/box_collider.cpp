#include "platform/physics/box_collider.h"

#include "platform/object.h"
#include "platform/physics/body.h"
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

Aabb BoxCollider::world_box() const {
    const auto [p, s] = object().world_placement();
    return Aabb::around({p.x + offset.x * s.x, p.y + offset.y * s.y}, {size.x * s.x, size.y * s.y});
}

Body* BoxCollider::body() const {
    const std::uint64_t bodies = world_ ? world_->bodies_.changes() : 0;
    const std::uint64_t reparents = scene().reparent_count();
    if (!body_known_ || bodies != body_bodies_seen_ || reparents != body_reparents_seen_) {
        body_ = nullptr;
        for (const Object* o = &object(); o && !body_; o = o->parent()) body_ = o->get<Body>();
        body_known_ = world_ != nullptr;
        body_bodies_seen_ = bodies;
        body_reparents_seen_ = reparents;
    }
    return body_ && body_->live() ? body_ : nullptr;
}

}  // namespace platform
