#pragma once
// The scene's physics: moves dynamic bodies, stops them at solid boxes, and tells behaviours of
// contacts and trigger overlaps.
//
// One step per physics tick. Dynamic bodies, in creation order, gain gravity, are pushed out of any
// solid box that moved into them (along the shallower axis), then move by their velocity one axis at a
// time, stopping at the first solid box in the way however long the step: a fast fall never passes
// through a thin block. Velocity into a surface is zeroed. Other bodies count where they stand.
//
// A collision is a solid box of a dynamic body touching another solid box, within kSkin, so resting
// on a block is one contact: it begins when they come to touch and ends when they part. A trigger
// overlap is a trigger overlapping any other box where at least one of the two is on a dynamic or
// kinematic body; it begins once per overlap. Both sides' live behaviours are told, each with the
// other box's object, after the step. A box that stops being live ends its collisions: the other side
// is told after the next step or at the end of the frame, and before the object is freed when it is
// removed. Everything runs in creation order, so the same inputs give the same contacts.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics/aabb.h"
#include "platform/registry.h"
#include "platform/scene_system.h"

namespace platform {

class Body;
class BoxCollider;
class Object;
class Scene;

class PhysicsWorld final : public SceneSystem {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr float kSkin = 0.01f;   // boxes this far apart still touch
    static constexpr float kSlop = 0.001f;  // overlap this shallow is rounding, not contact

    explicit PhysicsWorld(Scene& scene);

    Vec2 gravity{0, -9.81f};  // units per second squared

    // Whether boxes on the two layers collide and set off each other's triggers; all layers meet at
    // first. Layers outside 0..31 always meet and cannot be changed.
    void set_layers_meet(int a, int b, bool meet);
    bool layers_meet(int a, int b) const;

    // The first live box in creation order that overlaps or touches the given box and lies on a layer
    // of the mask (bit n for layer n), triggers included; null when none. Objects waiting for removal
    // are absent.
    BoxCollider* overlap_box(Vec2 center, Vec2 size, std::uint32_t layer_mask) const;

    void physics_step(double seconds) override;
    void end_of_frame(float real_seconds) override;

  private:
    friend class BoxCollider;
    friend class Body;

    struct Shape {
        BoxCollider* collider;
        Body* body;  // null when static
        Aabb box;
        int layer;
        bool trigger;
        bool moves;  // on a dynamic or kinematic body
        bool dynamic;
    };
    struct Pair {
        Handle<BoxCollider> a, b;
        Handle<Object> object_a, object_b;
        bool has(HandleId collider) const { return a.id() == collider || b.id() == collider; }
        bool same(const Pair& o) const { return (a == o.a && b == o.b) || (a == o.b && b == o.a); }
    };
    enum class Kind { collision_begin, collision_end, trigger_begin };
    struct Event {
        Kind kind;
        Handle<Object> a, b;
    };

    void end_contacts_of(const BoxCollider& collider);
    void deliver();
    static void tell(Object& self, Object& other, Kind kind);

    void take_shapes();
    void find_bodies();
    void move_body(Body& body, float seconds);
    void push_out(Body& body);
    float sweep(int axis, float distance) const;
    void shift(Body& body, Vec2 by);
    bool blocks(const Shape& mover, const Shape& other) const;
    void find_collisions();
    void find_overlaps();

    Scene& scene_;
    Registry<BoxCollider> colliders_;
    Registry<Body> bodies_;
    // The nearest Body on each collider's object or an ancestor, by the colliders' order, live or
    // not. Found again only when a collider or a body comes or goes or an object changes parent.
    std::vector<Body*> nearest_bodies_;
    struct BodiesKey {
        std::uint64_t colliders = 0, bodies = 0, reparents = 0;
        friend bool operator==(const BodiesKey&, const BodiesKey&) = default;
    };
    BodiesKey bodies_key_;
    std::vector<Shape> shapes_;  // this step's live boxes
    // Indices into shapes_, in its order, of the boxes on a moving body: every contact has one on a
    // side, and most boxes stand still.
    std::vector<std::size_t> movers_;
    std::vector<std::size_t> moving_;  // the solid shapes of the body being moved
    std::vector<Pair> contacts_;
    std::vector<Pair> overlaps_;
    std::vector<Pair> found_;
    std::vector<Event> pending_;
    bool delivering_ = false;
    std::array<std::uint32_t, kLayerCount> meets_;
};

}  // namespace platform
