#pragma once
// A box that takes part in physics: solid (dynamic bodies rest on it and touch it) or a trigger
// (overlaps are reported, nothing is blocked). Its tag and layer are its object's.
//
// The box stays axis-aligned: the object's world position and scale place it, rotation is ignored.
// It moves with the nearest Body on its object or an ancestor; without one it is static.

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics/aabb.h"
#include "platform/registry.h"

namespace platform {

class Body;
class PhysicsWorld;

class BoxCollider final : public Component {
  public:
    BoxCollider() = default;

    Vec2 size{1, 1};  // world units, times the object's scale
    Vec2 offset{};    // from the object's position, times its scale
    bool is_trigger = false;

    Aabb world_box() const;
    // The live body that moves this box, or null for a static one.
    Body* body() const;

  protected:
    void on_created() override;
    void on_deactivated() override;
    void on_removed() override;

  private:
    PhysicsWorld* world_ = nullptr;
    // The nearest Body on this object or an ancestor, found again only when a body comes or goes or
    // an object changes parent: the physics step asks for it on every tick.
    mutable Body* body_ = nullptr;
    mutable std::uint64_t body_bodies_seen_ = 0;
    mutable std::uint64_t body_reparents_seen_ = 0;
    mutable bool body_known_ = false;
    Registration<BoxCollider> registration_;
};

}  // namespace platform
