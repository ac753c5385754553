/*
 * Asks the world which box a query rectangle overlaps and compares the answer by name, with a null
 * result shown as "none". The cases cover masks, creation order, boxes out of play, scale and
 * offset. No step is run, so a query has to see each change at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_fixture.h"

namespace platform {
namespace {

using testing::PhysicsScene;

std::string name_of(const BoxCollider* found) {
    return found ? found->object().name() : "none";
}

TEST(BoxQuery, FindsTheFirstBoxMadeOnTheMaskTriggersIncluded) {
    PhysicsScene s;
    s.box("wall", {0, 0}).set_layer(1);
    s.trigger("knife", {5, 0}).set_layer(3);
    s.box("post", {6, 0}).set_layer(3);

    struct Case {
        const char* name;
        Vec2 center, size;
        std::uint32_t mask;
        const char* found;
    };
    // Knife spans x 4.5 to 5.5 and post 5.5 to 6.5. The query of width 2 at 5.5 covers both, and
    // knife was made first. The query at x = 1 covers 0.5 to 1.5 and shares just the edge at 0.5
    // with wall.
    const Case cases[] = {
        {"a trigger is found", {5, 0}, {1, 1}, 1u << 3, "knife"},
        {"boxes on other layers are left out", {5, 0}, {1, 1}, 1u << 1, "none"},
        {"of two, the one made first", {5.5f, 0}, {2, 1}, 1u << 3, "knife"},
        {"an empty mask finds nothing", {0, 0}, {1, 1}, 0, "none"},
        {"touching counts", {1, 0}, {1, 1}, ~0u, "wall"},
        {"a point query", {6.2f, 0.3f}, {0, 0}, ~0u, "post"},
        {"empty space", {10, 10}, {3, 3}, ~0u, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name_of(s.world.overlap_box(c.center, c.size, c.mask)), c.found);
    }
}

TEST(BoxQuery, BoxesOutOfPlayAreNotFound) {
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&, Object& parent, Object& box)> take_out;
    };
    // The mask has 32 bits, for layers 0 to 31, so a box on layer 40 is not found even with all
    // bits set.
    const Case cases[] = {
        {"its object is inactive", [](PhysicsScene&, Object&, Object& b) { b.set_active(false); }},
        {"its parent is inactive", [](PhysicsScene&, Object& p, Object&) { p.set_active(false); }},
        {"its collider is disabled",
         [](PhysicsScene&, Object&, Object& b) { b.get<BoxCollider>()->set_enabled(false); }},
        {"it waits for removal", [](PhysicsScene& s, Object&, Object& b) { s.scene.remove(b); }},
        {"its layer has no bit in a mask", [](PhysicsScene&, Object&, Object& b) { b.set_layer(40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        Object& parent = s.scene.create("parent");
        Object& box = s.box("box", {0, 0}, {1, 1}, &parent);
        // Must be found first, so that "none" afterwards is due to take_out.
        ASSERT_EQ(name_of(s.world.overlap_box({0, 0}, {1, 1}, ~0u)), "box");
        c.take_out(s, parent, box);
        EXPECT_EQ(name_of(s.world.overlap_box({0, 0}, {1, 1}, ~0u)), "none");
    }
}

TEST(BoxQuery, FollowsTheObjectsScaleAndTheBoxOffset) {
    PhysicsScene s;
    Object& box = s.box("box", {0, 0});
    box.set_local_scale({2, 2, 1});
    box.get<BoxCollider>()->offset = {1, 0};  // centre at x = 2, box from 1 to 3
    // Scale applies to the offset too: unscaled, the box would span 0 to 2 and both point queries
    // would answer the other way.
    EXPECT_EQ(name_of(s.world.overlap_box({2.9f, 0}, {0, 0}, ~0u)), "box");
    EXPECT_EQ(name_of(s.world.overlap_box({0.9f, 0}, {0, 0}, ~0u)), "none");
}

}  // namespace
}  // namespace platform
