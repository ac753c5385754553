// A box's world box is kept between steps: each case asks for it (so that it is kept), changes
// something, and expects the box worked out afresh from its object, bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "physics_fixture.h"

namespace platform {
namespace {

using testing::PhysicsScene;

// Works the box out from the object each time, as the reference for the kept one. Offset and size
// are both multiplied by the world scale: an offset of (0.5, 0) at scale (2, 0.5) moves the centre
// by (1, 0). No rotation is applied to either.
Aabb fresh_box(const BoxCollider& c) {
    const auto [p, s] = c.object().world_placement();
    return Aabb::around({p.x + c.offset.x * s.x, p.y + c.offset.y * s.y}, {c.size.x * s.x, c.size.y * s.y});
}

TEST(WorldBox, AKeptBoxFollowsItsObjectItsAncestorsAndItsOwnFields) {
    struct Parts {
        Object& root;
        Object& other;
        Object& box;
        BoxCollider& collider;
    };
    const struct {
        const char* change;
        std::function<void(Parts&)> make;
    } cases[] = {
        {"the root moves",
         [](Parts& p) {
             p.root.set_local_position({3, -2, 0});
         }},
        {"the root is scaled",
         [](Parts& p) {
             p.root.set_local_scale({2, 0.5f, 1});
         }},
        {"the root turns, carrying the box around", [](Parts& p) { p.root.set_local_rotation(90); }},
        {"the box moves itself",
         [](Parts& p) {
             p.box.set_position({7, 7, 0});
         }},
        {"the box is reparented", [](Parts& p) { p.box.set_parent(&p.other, false); }},
        {"the size changes",
         [](Parts& p) {
             // Assigned straight to the field rather than through a setter, so a kept box has to
             // notice the new value itself.
             p.collider.size = {4, 0.25f};
         }},
        {"the offset changes",
         [](Parts& p) {
             p.collider.offset = {-1, 2};
         }},
        {"the root moves while the box is out of play",
         [](Parts& p) {
             // The root moves while the collider is inactive, so a box kept from before must not
             // come back with it.
             p.box.set_active(false);
             p.root.set_local_position({-6, 0, 0});
             p.box.set_active(true);
         }},
    };
    for (const auto& c : cases) {
        PhysicsScene s;
        Object& root = s.scene.create("root");
        root.set_local_position({1, 1, 0});
        Object& other = s.scene.create("other");
        other.set_local_position({20, 0, 0});
        Object& box = s.box("box", {2, 3}, {1, 2}, &root);
        Parts parts{root, other, box, *box.get<BoxCollider>()};
        parts.collider.offset = {0.5f, 0};
        // This call is what makes the collider keep a box; without it the later call would have
        // nothing stale to return.
        const Aabb before = parts.collider.world_box();
        c.make(parts);
        const Aabb now = parts.collider.world_box();
        const Aabb expected = fresh_box(parts.collider);
        // Compares bytes, so a difference in the last bit, or between 0 and -0, fails too.
        EXPECT_EQ(std::memcmp(&now, &expected, sizeof now), 0)
            << c.change << ": kept box from (" << now.min.x << ", " << now.min.y << ") to (" << now.max.x
            << ", " << now.max.y << "), fresh from (" << expected.min.x << ", " << expected.min.y << ") to ("
            << expected.max.x << ", " << expected.max.y << ")";
        // Guards the case itself: if the change had no effect on the box, a stale one would pass
        // the check above.
        EXPECT_NE(std::memcmp(&now, &before, sizeof now), 0) << c.change << ": the change moved nothing";
    }
}

}  // namespace
}  // namespace platform
