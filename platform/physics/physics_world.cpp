/*
 * Steps the physics of one scene and reports contacts to behaviours. Each step copies the live
 * boxes into shapes_, moves the dynamic bodies against that copy, then searches the moved boxes
 * for touching and overlapping pairs. Comparing those pairs with the previous step's lists yields
 * begin and end events, which wait in pending_ until deliver calls the behaviours. Moving a body
 * must update its object and its copied boxes together, since later bodies and the pair searches
 * read only the copy.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <string>

#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"

namespace platform {

namespace {

bool valid_layer(int layer) {
    return layer >= 0 && layer < PhysicsWorld::kLayerCount;
}

// The range check comes first because shifting by a negative count or by 32 and more is undefined.
// Layer 3 with mask 8 gives 8 >> 3 = 1, so it is on the mask.
bool on_mask(int layer, std::uint32_t mask) {
    return valid_layer(layer) && ((mask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

void set_along(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
Vec2 on_axis(int axis, float value) {
    return axis == 0 ? Vec2{value, 0} : Vec2{0, value};
}

// Compares with Pair::same, so a pair matches whichever way round its two boxes were stored.
template <class Pair>
bool contains(const std::vector<Pair>& pairs, const Pair& pair) {
    return std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.same(pair); });
}

}  // namespace

// The shape and contact lists are refilled on every step: room for a busy scene up front, so that a
// step that only finds them again allocates nothing.
constexpr std::size_t kContactRoom = 64;

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene) {
    // All bits set: every layer meets every other until set_layers_meet clears a pair.
    meets_.fill(~std::uint32_t{0});
    for (auto* pairs : {&contacts_, &overlaps_, &found_}) pairs->reserve(kContactRoom);
    pending_.reserve(kContactRoom);
    shapes_.reserve(256);
    movers_.reserve(256);
    nearest_bodies_.reserve(256);
    moving_.reserve(16);
}

void PhysicsWorld::set_layers_meet(int a, int b, bool meet) {
    if (!valid_layer(a) || !valid_layer(b)) {
        // Names a when a is out of range, even if b is too.
        log::error("set_layers_meet: layer " + std::to_string(valid_layer(a) ? b : a) + " is outside 0..31");
        return;
    }
    const auto bit = [](int layer) { return std::uint32_t{1} << static_cast<unsigned>(layer); };
    // Both rows are written to keep the table symmetric, which lets layers_meet read just one. For
    // layers 2 and 5, bit 5 of meets_[2] and bit 2 of meets_[5] change together.
    if (meet) {
        meets_[a] |= bit(b);
        meets_[b] |= bit(a);
    } else {
        meets_[a] &= ~bit(b);
        meets_[b] &= ~bit(a);
    }
}

bool PhysicsWorld::layers_meet(int a, int b) const {
    if (!valid_layer(a) || !valid_layer(b)) return true;
    return ((meets_[a] >> static_cast<unsigned>(b)) & 1u) != 0;
}

// Reads the colliders' current boxes rather than shapes_, so it also sees objects moved since the
// last step. A box ending at x = 1 and a query starting there have a gap of 0 and count as
// touching.
BoxCollider* PhysicsWorld::overlap_box(Vec2 center, Vec2 size, std::uint32_t layer_mask) const {
    const Aabb query = Aabb::around(center, size);
    for (BoxCollider* c : colliders_) {
        if (!c->live() || c->object().removal_pending() || !on_mask(c->object().layer(), layer_mask))
            continue;
        const Aabb box = c->world_box();
        if (gap(box, query, 0) <= 0 && gap(box, query, 1) <= 0) return c;
    }
    return nullptr;
}

void PhysicsWorld::physics_step(double seconds) {
    const float dt = static_cast<float>(seconds);
    take_shapes();
    for (Body* body : bodies_)
        if (body->live() && body->type == BodyType::dynamic) move_body(*body, dt);
    find_collisions();
    find_overlaps();
    // Callbacks run last, when this step has finished with the raw pointers in shapes_.
    deliver();
}

void PhysicsWorld::end_of_frame(float /*real_seconds*/) {
    deliver();
}

// Queues the end events itself and forgets the pairs, so find_collisions does not report the same
// end again. Overlaps vanish without an event, as triggers report only their beginning. If the box
// comes back still touching, the contact begins anew.
void PhysicsWorld::end_contacts_of(const BoxCollider& collider) {
    const HandleId id = collider.id();
    for (const Pair& p : contacts_)
        if (p.has(id)) pending_.push_back({Kind::collision_end, p.object_a, p.object_b});
    std::erase_if(contacts_, [id](const Pair& p) { return p.has(id); });
    std::erase_if(overlaps_, [id](const Pair& p) { return p.has(id); });
}

void PhysicsWorld::deliver() {
    if (delivering_) return;  // a callback's own deactivations join the loop below
    delivering_ = true;
    // The size is read again on each pass, so events queued by callbacks are delivered in this
    // same run.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Copied, not referenced: a callback may queue more events and make the vector move its
        // storage.
        const Event e = pending_[i];
        Object* a = e.a.get();
        Object* b = e.b.get();
        // When either object is gone, neither side is told.
        if (!a || !b) continue;
        tell(*a, *b, e.kind);
        tell(*b, *a, e.kind);
    }
    pending_.clear();
    delivering_ = false;
}

void PhysicsWorld::tell(Object& self, Object& other, Kind kind) {
    // Index loop: a callback may add components.
    const auto& parts = self.components();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto* b = parts[i]->as<Behaviour>();
        if (!b || !b->live()) continue;
        switch (kind) {
            case Kind::collision_begin:
                b->on_collision_begin(other);
                break;
            case Kind::collision_end:
                b->on_collision_end(other);
                break;
            case Kind::trigger_begin:
                b->on_trigger_begin(other);
                break;
        }
    }
}

// Fills nearest_bodies_ so that slot i belongs to colliders_[i]. Whether a body is live or what
// type it has is not part of the key, so take_shapes checks both on every step.
void PhysicsWorld::find_bodies() {
    const BodiesKey key{colliders_.changes(), bodies_.changes(), scene_.reparent_count()};
    if (key == bodies_key_) return;
    bodies_key_ = key;
    nearest_bodies_.clear();
    for (const BoxCollider* c : colliders_) {
        Body* body = nullptr;
        for (const Object* o = &c->object(); o && !body; o = o->parent()) body = o->get<Body>();
        nearest_bodies_.push_back(body);
    }
}

void PhysicsWorld::take_shapes() {
    shapes_.clear();
    movers_.clear();
    find_bodies();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        BoxCollider* c = colliders_[i];
        if (c->live()) {
            Body* const nearest = nearest_bodies_[i];
            // A nearest body that is not live makes the box static; the search does not go on to a
            // body further up.
            Body* body = nearest && nearest->live() ? nearest : nullptr;
            const bool moves = body && body->type != BodyType::fixed;
            // The size before the push is the index the new shape is about to get.
            if (moves) movers_.push_back(shapes_.size());
            shapes_.push_back({c, body, c->world_box(), c->object().layer(), c->is_trigger, moves,
                               moves && body->type == BodyType::dynamic});
        }
    }
}

// Velocity is updated before position, so this step's gravity already counts in its movement. From
// rest with gravity -9.81, scale 1 and a step of 0.02, velocity becomes -0.1962 and the body falls
// 0.003924. A body with no solid boxes has an empty moving_, and nothing stops it.
void PhysicsWorld::move_body(Body& body, float seconds) {
    body.velocity = body.velocity + gravity * (body.gravity_scale * seconds);
    moving_.clear();
    for (std::size_t i : movers_)
        if (shapes_[i].body == &body && !shapes_[i].trigger) moving_.push_back(i);
    push_out(body);
    // x goes first, and the y sweep then starts from the boxes already shifted along x.
    for (int axis = 0; axis < 2; ++axis) {
        const float wanted = along(body.velocity, axis) * seconds;
        if (wanted == 0) continue;
        const float allowed = sweep(axis, wanted);
        if (allowed != wanted) set_along(body.velocity, axis, 0);
        shift(body, on_axis(axis, allowed));
    }
}

// A kinematic body or a teleport may have left the body inside a solid box. Velocity into it is
// zeroed by the sweep that follows, which finds the box touching.
void PhysicsWorld::push_out(Body& body) {
    // Each correction is applied at once, so the pairs that follow are tested against the new
    // position.
    for (std::size_t k : moving_)
        for (const Shape& other : shapes_) {
            const Shape& mine = shapes_[k];  // shift moves it
            // The cheapest tests first: most boxes are above or below.
            const float depth_y = -gap(mine.box, other.box, 1);
            if (depth_y <= kSlop) continue;
            const float depth_x = -gap(mine.box, other.box, 0);
            if (depth_x <= kSlop || !blocks(mine, other)) continue;
            // Leaves by the shallower axis, with a tie going to y. At depths of 0.2 in x and 0.5
            // in y, a body whose centre is left of the other's moves by -0.2 in x. Equal centres
            // push in the positive direction.
            const int axis = depth_x < depth_y ? 0 : 1;
            const float side =
                along(mine.box.center(), axis) < along(other.box.center(), axis) ? -1.0f : 1.0f;
            shift(body, on_axis(axis, side * (axis == 0 ? depth_x : depth_y)));
        }
}

// How far the moving body's solid boxes can go along the axis before the first solid box in their
// way; the whole path is checked, so the distance may be any length.
float PhysicsWorld::sweep(int axis, float distance) const {
    const int across = 1 - axis;
    float allowed = distance;
    for (std::size_t k : moving_) {
        const Shape& mine = shapes_[k];
        for (const Shape& other : shapes_) {
            // A box lies in the way only if it overlaps by more than kSlop on the other axis. A
            // floor that the body merely rests on therefore does not stop it from sliding
            // sideways.
            if (gap(mine.box, other.box, across) >= -kSlop) continue;
            // Whether the box blocks is asked last, and only of one that would hold the body back
            // further than those found so far: as std::min and std::max would choose, NaNs included.
            if (distance > 0) {
                const float space = along(other.box.min, axis) - along(mine.box.max, axis);
                // A box behind the front edge by more than kSlop is ignored; a shallower overlap
                // counts as zero room. With the front edge at 1, a box starting at 1.5 and a
                // distance of 2, the body may go 0.5.
                if (!(space >= -kSlop)) continue;
                const float reach = std::max(space, 0.0f);
                if (reach < allowed && blocks(mine, other)) allowed = reach;
            } else {
                // The mirror case, where distances are negative and the one nearest zero wins.
                // Falling by 3 from a bottom edge at 5 towards a top at 4 gives a space of -1, so
                // allowed becomes -1.
                const float space = along(other.box.max, axis) - along(mine.box.min, axis);
                if (!(space <= kSlop)) continue;
                const float reach = std::min(space, 0.0f);
                if (allowed < reach && blocks(mine, other)) allowed = reach;
            }
        }
    }
    return allowed;
}

void PhysicsWorld::shift(Body& body, Vec2 by) {
    if (by == Vec2{}) return;
    Object& o = body.object();
    o.set_position(o.position() + Vec3{by.x, by.y, 0});
    // Walks movers_ rather than moving_, because the body's trigger boxes travel with it too.
    for (std::size_t i : movers_)
        if (shapes_[i].body == &body) shapes_[i].box = shapes_[i].box.moved(by);
}

// Boxes of one body never block each other. Callers pass a mover that is on a body, so the null
// body of a static box never equals it.
bool PhysicsWorld::blocks(const Shape& mover, const Shape& other) const {
    return !other.trigger && other.body != mover.body && layers_meet(mover.layer, other.layer);
}

void PhysicsWorld::find_collisions() {
    found_.clear();
    for (std::size_t i : movers_) {
        const Shape& mine = shapes_[i];
        if (mine.trigger || !mine.dynamic) continue;
        for (std::size_t j = 0; j < shapes_.size(); ++j) {
            const Shape& other = shapes_[j];
            // For dynamic shapes 2 and 5 the pair is recorded at i = 2 and skipped at i = 5.
            if (j == i || (other.dynamic && j < i)) continue;  // a pair of dynamic bodies is found once
            if (gap(mine.box, other.box, 1) <= kSkin && gap(mine.box, other.box, 0) <= kSkin &&
                blocks(mine, other))
                found_.push_back({handle_of(*mine.collider), handle_of(*other.collider),
                                  mine.collider->object().handle(), other.collider->object().handle()});
        }
    }
    // Both comparisons need last step's contacts_, so the swap must come after them. Ends are
    // queued before begins.
    for (const Pair& p : contacts_)
        if (!contains(found_, p)) pending_.push_back({Kind::collision_end, p.object_a, p.object_b});
    for (const Pair& p : found_)
        if (!contains(contacts_, p)) pending_.push_back({Kind::collision_begin, p.object_a, p.object_b});
    // Swapping keeps the reserved room of both vectors; the old list is cleared before its next
    // use.
    contacts_.swap(found_);
}

void PhysicsWorld::find_overlaps() {
    found_.clear();
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const Shape& trigger = shapes_[i];
        if (!trigger.trigger) continue;
        const auto consider = [&](std::size_t j) {
            const Shape& other = shapes_[j];
            if (j == i || (other.trigger && j < i)) return;  // a pair of triggers is found once
            // Unlike collisions, a trigger needs real overlap: boxes that only share an edge have
            // a gap of 0 and are passed over.
            if (gap(trigger.box, other.box, 0) >= 0 || gap(trigger.box, other.box, 1) >= 0) return;
            if (trigger.body && trigger.body == other.body) return;
            if (layers_meet(trigger.layer, other.layer))
                found_.push_back({handle_of(*trigger.collider), handle_of(*other.collider),
                                  trigger.collider->object().handle(), other.collider->object().handle()});
        };
        // At least one of the two moves: a trigger standing still meets only the movers.
        if (trigger.moves) {
            for (std::size_t j = 0; j < shapes_.size(); ++j) consider(j);
        } else {
            for (std::size_t j : movers_) consider(j);
        }
    }
    // Only pairs new since the last step are queued. One that has parted simply drops off the
    // list, so it can begin again later.
    for (const Pair& p : found_)
        if (!contains(overlaps_, p)) pending_.push_back({Kind::trigger_begin, p.object_a, p.object_b});
    overlaps_.swap(found_);
}

}  // namespace platform
