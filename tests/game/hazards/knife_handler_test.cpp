// A knife in flight: how it homes in on the character, and its end by a strike or by touching it.

#include "game/hazards/knife_handler.h"

#include <gtest/gtest.h>

#include "knife_fixture.h"

namespace knife_testing {
namespace {

// Puts a single knife in flight without a launch by the generator, so the test chooses where it
// starts. The root carries the position, while the handler that tests strike sits on its child.
struct FlyingKnife : KnifeScene {
    platform::Object* root = nullptr;
    Knife_Handler* knife = nullptr;

    explicit FlyingKnife(platform::Vec3 at) {
        // The usual knife is built first and only its smoke is replaced: the fixture's smoke is a
        // bare object, and the tag lets Smokes find it.
        generator->Knifeprefab[0].build = [](platform::Object& r) {
            KnifeTemplate("Up", Arrow::UP).build(r);
            r.child(0)->get<Knife_Handler>()->SmokePrefab = {
                "Smoke", [](platform::Object& smoke) { smoke.set_tag("Smoke"); }};
        };
        root = &scene.instantiate(generator->Knifeprefab[0], at, 0, parent);
        knife = root->child(0)->get<Knife_Handler>();
        scene.step(1.0f / 60);
    }

    int Smokes() const {
        int n = 0;
        std::vector<platform::Object*> all;
        scene.roots(all);
        // Looks only at top-level objects and skips smoke already waiting to be removed.
        for (const platform::Object* o : all) n += o->has_tag("Smoke") && !o->removal_pending();
        return n;
    }
};

TEST(KnifeFlight, CoversTheFrameTimesShareOfTheWayLeftToTheCharacterOnEveryAxis) {
    FlyingKnife s({4, -6, 0.5f});
    for (int frame = 0; frame < 30; ++frame) {
        const platform::Vec3 p = s.root->position();
        const platform::Vec3 c = s.character->getPosition();
        s.scene.step(0.05f);
        // A 0.05 second frame covers 0.05 of the gap, so 4 units left become 3.8. Both positions
        // are read before the step, and the character is moved only after the checks.
        const platform::Vec3 expected = p + (c - p) * 0.05f;
        ASSERT_NEAR(s.root->position().x, expected.x, 1e-4f) << frame;
        ASSERT_NEAR(s.root->position().y, expected.y, 1e-4f) << frame;
        ASSERT_NEAR(s.root->position().z, expected.z, 1e-4f) << frame;
        // It follows the character as it falls.
        s.character->object().set_position(c + platform::Vec3{0, -0.02f, 0});
    }
    s.scene.time().time_scale = 0;
    const platform::Vec3 paused = s.root->position();
    s.Advance(0.5f);
    EXPECT_EQ(s.root->position(), paused) << "a paused knife stands still";
}

TEST(KnifeFlight, ADestroyedKnifeScoresTwoLeavesSmokeAndCountsOnceIfStruckAgain) {
    FlyingKnife s({3, -8, 0});
    s.knife->DestroyKnife();
    // Struck again before a frame has passed, while the knife is still there but waiting to be
    // removed. Counting it twice would give a score of 4.
    s.knife->DestroyKnife();
    EXPECT_EQ(s.score->Score, 2);
    EXPECT_EQ(s.score->Combo, 1) << "a struck knife starts a chain";
    EXPECT_EQ(s.Smokes(), 1);
    EXPECT_TRUE(s.root->removal_pending()) << "the whole knife goes, root and blade";
    s.scene.step(1.0f / 60);
    EXPECT_EQ(s.parent->child_count(), 0u);
}

TEST(KnifeFlight, TouchingTheCharacterLogsItLeavesSmokeAndScoresNothing) {
    FlyingKnife s({3, -8, 0});
    // Overlaps are found for moving bodies: the character is one.
    s.character->object().add<platform::Body>(platform::BodyType::kinematic);
    s.character->object().add<platform::BoxCollider>().size = {0.6f, 0.6f};
    // The gap shrinks by a sixtieth per frame, so it never quite closes, but the boxes (half
    // widths 0.2 and 0.3) meet after roughly a hundred frames. The limit of 300 ends the loop if
    // they do not.
    for (int frame = 0; frame < 300 && s.parent->child_count() > 0; ++frame) s.scene.step(1.0f / 60);
    EXPECT_EQ(s.parent->child_count(), 0u) << "the knife reached the character and went";
    int hits = 0;
    for (const std::string& line : s.log.texts()) hits += line == "Hit Player";
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(s.Smokes(), 1);
    EXPECT_EQ(s.score->Score, 0);
}

TEST(KnifeFlight, OnlyTheCharacterStopsAKnife) {
    FlyingKnife s({0.5f, -10, 0});
    platform::Object& other = s.scene.create("Block");
    other.set_tag("Ground");
    // Placed on the knife's own starting point, so the meeting does not depend on its flight.
    other.set_position({0.5f, -10, 0});
    other.add<platform::Body>(platform::BodyType::kinematic);
    other.add<platform::BoxCollider>();
    s.Advance(0.2f);
    EXPECT_EQ(s.parent->child_count(), 1u);
    EXPECT_EQ(s.Smokes(), 0);
}

}  // namespace
}  // namespace knife_testing
