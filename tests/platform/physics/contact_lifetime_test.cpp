/*
 * Rests or drops a player on a block, ends the contact in different ways and compares the journal
 * that both objects' probes write. The journal is matched line by line, so the tests fix who is
 * told, in which order and how often. In two tests the test body makes the change between steps;
 * in the other it comes from inside a collision callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::kFrame;
using testing::PhysicsScene;

TEST(ContactLifetime, TakingABoxOutOfPlayEndsItsContactsAndTheOtherSideIsTold) {
    struct Case {
        const char* name;
        std::function<void(PhysicsScene&, Object& player, Object& column, Object& block)> take_out;
        std::vector<std::string> told;  // the side still in play is told; a disabled box's own object too
    };
    const Case cases[] = {
        {"the block is deactivated",
         [](PhysicsScene&, Object&, Object&, Object& b) { b.set_active(false); },
         {"player leaves block"}},
        {"the block's parent is deactivated",
         [](PhysicsScene&, Object&, Object& c, Object&) { c.set_active(false); },
         {"player leaves block"}},
        {"the block's collider is disabled",
         [](PhysicsScene&, Object&, Object&, Object& b) { b.get<BoxCollider>()->set_enabled(false); },
         {"player leaves block", "block leaves player"}},
        {"the block is removed",
         [](PhysicsScene& s, Object&, Object&, Object& b) { s.scene.remove(b); },
         {"player leaves block"}},
        {"the block's parent is removed",
         [](PhysicsScene& s, Object&, Object& c, Object&) { s.scene.remove(c); },
         {"player leaves block"}},
        {"the player is deactivated",
         [](PhysicsScene&, Object& p, Object&, Object&) { p.set_active(false); },
         {"block leaves player"}},
        {"the player is removed",
         [](PhysicsScene& s, Object& p, Object&, Object&) { s.scene.remove(p); },
         {"block leaves player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        Object& column = s.scene.create("column");
        Object& block = s.box("block", {0, 0}, {1, 1}, &column);
        // The block's top is at 0.5 and the player, 1 high and centred at 1, has its lower edge
        // there, so they touch without a fall.
        Object& player = s.player({0, 1});
        s.run(0.2f);
        ASSERT_THAT(s.journal, ElementsAre("player touches block", "block touches player"));
        s.journal.clear();

        c.take_out(s, player, column, block);
        s.scene.step(kFrame);  // removals take effect at its end
        EXPECT_THAT(s.journal, ElementsAreArray(c.told));
        // The journal is not cleared in between, so a second end during this longer run would add
        // a line and fail.
        s.run(0.5f);
        EXPECT_THAT(s.journal, ElementsAreArray(c.told)) << "ended once";
    }
}

// Knocks away whatever it lands on.
class DeactivateOnTouch final : public Behaviour {
  protected:
    void on_collision_begin(Object& other) override { other.set_active(false); }
};

TEST(ContactLifetime, ContactEndedFromInsideACallbackIsToldInTheSameDelivery) {
    PhysicsScene s;
    s.box("block", {0, 0});
    Object& player = s.player({0, 3});
    player.add<DeactivateOnTouch>();
    // Stops at the first step that writes anything, so both expected lines must come from that one
    // step; 120 steps bound the wait.
    for (int i = 0; i < 120 && s.journal.empty(); ++i) s.scene.step(kFrame);
    EXPECT_THAT(s.journal, ElementsAre("player touches block", "player leaves block"));
}

TEST(ContactLifetime, BoxBackInPlayTouchesAgain) {
    PhysicsScene s;
    Object& block = s.box("block", {0, 0});
    s.player({0, 1});
    s.run(0.2f);
    // No step runs between the two calls, yet both sides must be told of the end before the new
    // touch. Comparing the box's state at one step and the next would show no change.
    block.get<BoxCollider>()->set_enabled(false);
    block.get<BoxCollider>()->set_enabled(true);
    s.run(0.2f);
    EXPECT_THAT(s.journal,
                ElementsAre("player touches block", "block touches player", "player leaves block",
                            "block leaves player", "player touches block", "block touches player"));
}

}  // namespace
}  // namespace platform
