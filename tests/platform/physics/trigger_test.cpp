/*
 * Checks when a trigger overlap is told and to whom, with boxes that fall, stay in place or are
 * set to a new position. Both sides' probes write an "enters" line, which the tests compare or
 * count after a run. In the last test the trigger removes itself inside its own callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "physics_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using testing::PhysicsScene;

TEST(Triggers, FallingBodyPassesThroughATriggerAndEntersItOnce) {
    PhysicsScene s;
    s.box("floor", {0, -3});
    s.trigger("zone", {0, 0});
    Object& player = s.player({0, 3});
    s.run(3);
    EXPECT_THAT(s.journal, ElementsAre("zone enters player", "player enters zone", "player touches floor",
                                       "floor touches player"));
    // The floor's top is at -2.5 and half the player's height is 0.5.
    EXPECT_NEAR(s.where(player).y, -2.0f, 1e-3f);
}

TEST(Triggers, AnOverlapCountsWhenOneOfTheTwoBoxesIsOnAMovingBody) {
    struct Case {
        const char* name;
        std::optional<BodyType> zone_body, other_body;
        bool other_is_trigger;
        int begins;
    };
    const Case cases[] = {
        {"two static boxes", std::nullopt, std::nullopt, false, 0},
        {"two fixed bodies", BodyType::fixed, BodyType::fixed, false, 0},
        {"a dynamic body in a static trigger", std::nullopt, BodyType::dynamic, false, 1},
        {"a kinematic body in a static trigger", std::nullopt, BodyType::kinematic, false, 1},
        {"a kinematic trigger over a static box", BodyType::kinematic, std::nullopt, false, 1},
        {"a kinematic trigger over a static trigger", BodyType::kinematic, std::nullopt, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        // Without gravity a dynamic body stays where it overlaps the zone instead of falling out
        // of it.
        s.world.gravity = {};
        Object& zone = s.trigger("zone", {0, 0});
        Object& other = s.box("other", {0, 0.25f});
        other.get<BoxCollider>()->is_trigger = c.other_is_trigger;
        // An empty optional adds no Body, which is what makes a box static here.
        if (c.zone_body) zone.add<Body>(*c.zone_body);
        if (c.other_body) other.add<Body>(*c.other_body);
        s.run(1);
        EXPECT_EQ(s.count("zone enters other"), c.begins);
        EXPECT_EQ(s.count("other enters zone"), c.begins);
    }
}

TEST(Triggers, LeavingAndComingBackBeginsAgain) {
    PhysicsScene s;
    Object& zone = s.trigger("zone", {0, 0});
    zone.add<Body>(BodyType::kinematic);
    s.box("crate", {0, 0.5f});
    s.run(0.5f);
    EXPECT_EQ(s.count("zone enters crate"), 1);
    zone.set_position({5, 0, 0});
    // Steps run while the boxes are apart, so the overlap can end before the zone returns.
    s.run(0.1f);
    zone.set_position({0, 0, 0});
    s.run(0.5f);
    EXPECT_EQ(s.count("zone enters crate"), 2);
    EXPECT_EQ(s.count("crate enters zone"), 2);
}

// The knife's way: it goes away as soon as it hits.
class RemoveSelfOnEntry final : public Behaviour {
  protected:
    void on_trigger_begin(Object&) override { scene().remove(object()); }
};

TEST(Triggers, TriggerThatRemovesItselfOnEntryIsToldOnceAndGone) {
    PhysicsScene s;
    s.box("floor", {0, 0});
    s.player({0, 1});
    Object& knife = s.trigger("knife", {3, 1}, {0.5f, 0.5f});
    // A layer of its own lets the query at the end ask for the knife without finding the player or
    // the floor.
    knife.set_layer(5);
    knife.add<Body>(BodyType::kinematic);
    knife.add<RemoveSelfOnEntry>();
    s.run(0.1f);
    // The knife now spans x -0.05 to 0.45 and y 0.75 to 1.25, so it overlaps the player but clears
    // the floor, whose top is at 0.5.
    knife.set_position({0.2f, 1, 0});
    s.run(0.5f);
    // The player is told as well, although the knife's callback asks for the knife's removal.
    EXPECT_THAT(s.journal, ElementsAre("player touches floor", "floor touches player", "knife enters player",
                                       "player enters knife"));
    EXPECT_EQ(s.world.overlap_box({0.2f, 1}, {1, 1}, 1u << 5), nullptr);
}

}  // namespace
}  // namespace platform
