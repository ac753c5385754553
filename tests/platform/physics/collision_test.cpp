/*
 * Runs boxes and bodies through the physics world and checks where they come to rest and which
 * contacts are reported. PhysicsScene builds the boxes and a player, steps the scene, and keeps a
 * journal of "touches" and "leaves" lines, one for each side of a contact. Expected positions
 * follow from box sizes: the player is 0.5 wide and 1 tall, so it rests half a unit above whatever
 * carries it. Several tests share a table of cases and build a fresh scene for each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using testing::kFrame;
using testing::PhysicsScene;

TEST(Collision, FallingBodyLandsAndRestingStaysOneContact) {
    PhysicsScene s;
    s.box("block", {0, 0});
    Object& player = s.player({0, 4});
    s.run(3);  // most of 150 steps spent resting
    // One pair of lines for the whole run: a body at rest must not end and renew its contact from
    // step to step.
    EXPECT_THAT(s.journal, ElementsAre("player touches block", "block touches player"));
    EXPECT_NEAR(s.where(player).y, 1.0f, 1e-3f);
    // Compared exactly, because landing sets the speed to zero; gravity must not build up while
    // the body rests.
    EXPECT_EQ(player.get<Body>()->velocity.y, 0);
}

TEST(Collision, PartingEndsTheContactOnBothSides) {
    struct Case {
        const char* name;
        // Breaks a resting contact in one particular way; the checks after it are the same for
        // every case.
        std::function<void(PhysicsScene&, Object& player, Object& block)> part;
    };
    const Case cases[] = {
        {"the body is thrown upwards",
         [](PhysicsScene&, Object& p, Object&) { p.get<Body>()->velocity.y = 6; }},
        {"the block is moved away",
         [](PhysicsScene&, Object&, Object& b) {
             b.set_position({10, 0, 0});
         }},
        {"the block becomes a trigger",
         [](PhysicsScene&, Object&, Object& b) { b.get<BoxCollider>()->is_trigger = true; }},
        {"their layers stop meeting",
         [](PhysicsScene& s, Object&, Object& b) {
             // Moving the block to layer 1 does not part them by itself; the next line switches
             // off meetings between layers 0 and 1.
             b.set_layer(1);
             s.world.set_layers_meet(0, 1, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        Object& block = s.box("block", {0, 0});
        // Placed exactly at rest: the block's top is at 0.5 and the player reaches half a unit
        // down from its centre.
        Object& player = s.player({0, 1});
        s.run(0.2f);
        ASSERT_EQ(s.count("player touches block"), 1);
        c.part(s, player, block);
        s.run(0.3f);
        EXPECT_EQ(s.count("player leaves block"), 1);
        EXPECT_EQ(s.count("block leaves player"), 1);
        // Still the single touch from before, so parting must not be followed by a new contact
        // within these 0.3 seconds.
        EXPECT_EQ(s.count("player touches block"), 1);
    }
}

TEST(Collision, BlockSlidSidewaysFromUnderTheBodyEndsTheContact) {
    PhysicsScene s;
    s.box("floor", {0, -1});
    Object& block = s.box("block", {0, 0});
    // Kinematic, so the block goes where the test puts it and does not fall with the player.
    block.add<Body>(BodyType::kinematic);
    Object& player = s.player({0, 1});
    s.run(0.2f);
    ASSERT_THAT(s.journal, ElementsAre("player touches block", "block touches player"));
    s.journal.clear();

    block.set_position({0.5f, 0, 0});  // still half under the body
    s.run(0.2f);
    EXPECT_TRUE(s.journal.empty());

    // Ten moves of 0.25 take the block from x 0.5 to 3. The player reaches only to x 0.25, so it
    // loses its support early on and drops to the floor.
    for (int i = 0; i < 10; ++i) {
        block.set_position(block.position() + Vec3{0.25f, 0, 0});
        s.scene.step(kFrame);
    }
    s.run(1);
    EXPECT_THAT(s.journal, ElementsAre("player leaves block", "block leaves player", "player touches floor",
                                       "floor touches player"));
    EXPECT_NEAR(s.where(player).x, 0.0f, 1e-4f) << "the body does not ride the block";
    // The floor's top is at -0.5, and half the player's height brings its centre to 0.
    EXPECT_NEAR(s.where(player).y, 0.0f, 1e-3f);
}

TEST(Collision, SolidBoxMovedIntoTheBodyPushesItOutAlongTheShallowerAxis) {
    struct Case {
        const char* name;
        Vec2 mover_from, mover_to;
        Vec2 player_after;
    };
    const Case cases[] = {
        {"a block rising under it lifts it", {0, 0}, {0, 0.2f}, {0, 1.2f}},
        {"a wall closing in from the side shoves it", {2, 1}, {0.6f, 1}, {-0.15f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.box("floor", {0, 0}, {0.5f, 1});
        Object& mover = s.box("mover", c.mover_from);
        mover.add<Body>(BodyType::kinematic);
        Object& player = s.player({0, 1});
        s.run(0.1f);
        mover.set_position({c.mover_to.x, c.mover_to.y, 0});
        // A single physics step, called directly, so the whole push must happen in the step that
        // finds the overlap.
        s.world.physics_step(0.02);
        EXPECT_NEAR(s.where(player).x, c.player_after.x, 1e-3f);
        EXPECT_NEAR(s.where(player).y, c.player_after.y, 1e-3f);
        EXPECT_EQ(player.get<Body>()->velocity.y, 0);
    }
}

TEST(Collision, WallStopsSidewaysMotionAndZeroesThatVelocity) {
    PhysicsScene s;
    s.box("floor", {0, 0}, {10, 1});
    s.box("wall", {2, 1.5f}, {1, 2});
    Object& player = s.player({0, 1});
    player.get<Body>()->velocity.x = 5;
    s.run(1);
    // The wall's near side is at 1.5, less half the player's width of 0.25.
    EXPECT_NEAR(s.where(player).x, 1.25f, 1e-3f);
    EXPECT_NEAR(s.where(player).y, 1.0f, 1e-3f);
    EXPECT_EQ(player.get<Body>()->velocity.x, 0);
    EXPECT_EQ(s.count("player touches wall"), 1);
    // Sliding along the floor keeps the one contact, and the wall contact does not disturb it.
    EXPECT_EQ(s.count("player touches floor"), 1);
}

TEST(Collision, ContactsFoundInOneStepAreReportedInCreationOrder) {
    // The player lands on the seam at x 0 and meets both boxes in the same step. Swapping only the
    // order of creation must swap the report, which rules out an order taken from position.
    for (bool right_made_first : {false, true}) {
        SCOPED_TRACE(right_made_first ? "right made first" : "left made first");
        PhysicsScene s;
        if (right_made_first) s.box("right", {0.5f, 0});
        s.box("left", {-0.5f, 0});
        if (!right_made_first) s.box("right", {0.5f, 0});
        s.player({0, 3});
        s.run(2);
        if (right_made_first)
            EXPECT_THAT(s.journal, ElementsAre("player touches right", "right touches player",
                                               "player touches left", "left touches player"));
        else
            EXPECT_THAT(s.journal, ElementsAre("player touches left", "left touches player",
                                               "player touches right", "right touches player"));
    }
}

TEST(Collision, ChildBoxesMoveWithTheirParentsBody) {
    PhysicsScene s;
    s.box("block", {0, 0});
    Object& root = s.scene.create("root");
    root.set_position({0, 4, 0});
    root.add<Body>();
    // The box hangs half a unit below the root that owns the body. It comes to rest at 0.75,
    // leaving the root at 1.25, and the journal names the box and not the root.
    s.box("feet", {0, 3.5f}, {0.5f, 0.5f}, &root);
    s.run(2);
    EXPECT_THAT(s.journal, ElementsAre("feet touches block", "block touches feet"));
    EXPECT_NEAR(s.where(root).y, 1.25f, 1e-3f);
}

// Each box's body is looked up once and kept: a body that comes, goes or is now reached through a
// new parent must still decide whether the box falls.
TEST(Collision, ABoxFollowsTheBodyItHasAfterItsHierarchyChanges) {
    struct Case {
        const char* name;
        std::function<void(Scene&, Object& root, Object& feet)> change;
        bool falls;
    };
    const Case cases[] = {
        {"a body added to its parent", [](Scene&, Object& root, Object&) { root.add<Body>(); }, true},
        {"moved under a body",
         [](Scene& scene, Object&, Object& feet) {
             Object& carrier = scene.create("carrier");
             carrier.set_position(feet.position());
             carrier.add<Body>();
             feet.set_parent(&carrier);
         },
         true},
        {"moved out from under its body",
         [](Scene& scene, Object& root, Object& feet) {
             root.add<Body>();
             // Lets the box be simulated with its body first, so the change that follows has to
             // undo a lookup already in use.
             testing::advance(scene, 0.05f);  // a few physics ticks with the body
             feet.set_parent(nullptr);
         },
         false},
        {"its body disabled",
         [](Scene& scene, Object& root, Object&) {
             Body& body = root.add<Body>();
             testing::advance(scene, 0.05f);  // a few physics ticks with the body
             body.set_enabled(false);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.box("slab", {0, 0}, {4, 0.5f});
        Object& root = s.scene.create("root");
        root.set_position({0, 4, 0});
        Object& feet = s.box("feet", {0, 4}, {0.5f, 0.5f}, &root);
        s.run(0.2f);  // static so far: the lookup has been made
        c.change(s.scene, root, feet);
        // Taken after the change, since some cases let the box fall a little before their body
        // goes away.
        const float before = feet.position().y;
        s.run(2);
        if (c.falls) {
            // The slab's top is at 0.25 and half the box's height adds another 0.25.
            EXPECT_NEAR(feet.position().y, 0.5f, 1e-3f);
            EXPECT_EQ(s.count("feet touches slab"), 1);
        } else {
            // Exact equality: without an enabled body the box must not move at all.
            EXPECT_EQ(feet.position().y, before);
        }
    }
}

// At 60 units per second a step of 0.02 covers 1.2 units, more than the slab's thickness of 0.5. A
// one-second step at 20 covers at least 20 units, from y 10 to far below the slab. Checking only
// the end position of a step would miss the slab there, so the path between has to count.
TEST(Collision, FastFallDoesNotPassThroughAThinBlock) {
    struct Case {
        const char* name;
        float speed;        // units per second, downwards
        double fixed_step;  // seconds per physics step
        float frame;        // seconds per frame
    };
    const Case cases[] = {
        {"20 units/s", 20, 0.02, kFrame},
        {"20 units/s in the longest frames", 20, 0.02, 1.0f / 3.0f},
        {"60 units/s", 60, 0.02, kFrame},
        {"one step of a whole second", 20, 1.0, 1.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        s.scene.time().fixed_step = c.fixed_step;
        s.box("slab", {0, 0}, {2, 0.5f});
        Object& player = s.player({0, 10});
        player.get<Body>()->velocity.y = -c.speed;
        testing::advance(s.scene, 3, c.frame);
        // The slab's top at 0.25 plus half the player's height, the same resting place whatever
        // the speed or step length.
        EXPECT_NEAR(s.where(player).y, 0.75f, 1e-3f);
        EXPECT_EQ(s.count("player touches slab"), 1);
    }
}

}  // namespace
}  // namespace platform
