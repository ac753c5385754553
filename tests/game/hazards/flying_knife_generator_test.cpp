// The knife launcher: when knives are armed and launched by block count, where the warning sign and
// the knife appear on each side, and what clearing and resetting do to knives and launches.

#include "game/hazards/flying_knife_generator.h"

#include <gtest/gtest.h>

#include <set>

#include "knife_fixture.h"

namespace knife_testing {
namespace {

// Launches a knife at once, as the count that ends an armed countdown does.
void LaunchNow(KnifeScene& s) {
    s.generator->ReachMinimum = true;
    s.generator->RandomSpawn = 0;
    s.generator->FlyingKnifeSpawnCheck(1);
}

// Steps until the knife is copied, and returns it before its first frame tick moves it.
platform::Object* StepToKnife(KnifeScene& s) {
    for (int frame = 0; frame < 60 && s.parent->child_count() == 0; ++frame) s.scene.step(1.0f / 60);
    return s.Knife();
}

TEST(KnifeArming, BlocksOneToFourDoNothingAndTheFifthArms) {
    KnifeScene s;
    for (int n = 1; n <= 4; ++n) s.generator->FlyingKnifeSpawnCheck(n);
    EXPECT_FALSE(s.generator->ReachMinimum);
    EXPECT_EQ(s.generator->spawnIn(), 0);
    s.generator->FlyingKnifeSpawnCheck(5);
    EXPECT_TRUE(s.generator->ReachMinimum);
    EXPECT_EQ(s.generator->spawnIn(), 1);
    for (int n = 6; n <= 8; ++n) {
        s.generator->FlyingKnifeSpawnCheck(n);
        EXPECT_EQ(s.generator->spawnIn(), n - 4);
    }
}

// A draw of 4 at block 5 launches at 9; a draw of 5 counts 5 at 9, and block 10 re-arms and launches.
// After a launch at 9 the next comes at 14 or 15; after one at 10, the next arming is at 15.
TEST(KnifeArming, LaunchesComeAtTheBlocksTheCountdownsEndOn) {
    std::set<int> first_launches;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        KnifeScene s(seed);
        std::vector<int> launches = s.LaunchesOver(1, 4);
        EXPECT_TRUE(launches.empty());
        s.generator->FlyingKnifeSpawnCheck(5);
        const int drawn = s.generator->RandomSpawn;
        ASSERT_TRUE(drawn == 4 || drawn == 5) << drawn;
        launches = s.LaunchesOver(6, 20);
        ASSERT_GE(launches.size(), 2u);
        first_launches.insert(launches[0]);
        if (drawn == 4) {
            EXPECT_EQ(launches[0], 9);
            EXPECT_TRUE(launches[1] == 14 || launches[1] == 15) << launches[1];
        } else {
            EXPECT_EQ(launches[0], 10);
            EXPECT_TRUE(launches[1] == 19 || launches[1] == 20) << launches[1];
        }
    }
    EXPECT_EQ(first_launches, (std::set<int>{9, 10})) << "both draws should come up across these seeds";
}

TEST(KnifeArming, APeriodBelowOneNeverArms) {
    for (int period : {0, -5}) {
        KnifeScene s;
        s.generator->MinimunRandomKnife = period;
        EXPECT_TRUE(s.LaunchesOver(-10, 30).empty()) << period;
        EXPECT_FALSE(s.generator->ReachMinimum);
    }
}

TEST(KnifeLaunch, ALaunchInTheBoostRunBringsNoWarningAndNoKnife) {
    KnifeScene s;
    s.character->Boosting = true;
    LaunchNow(s);
    s.Advance(1);
    EXPECT_EQ(s.camera->child_count(), 0u);
    EXPECT_EQ(s.parent->child_count(), 0u);
    EXPECT_FALSE(s.generator->ReachMinimum) << "the count was reset all the same";
}

// On a screen 1921 pixels high the launch height lies between offset + 960 pixels and the top; the
// knife starts offset world units outside the edge, the sign half a unit inside it, above the launch
// height on the left and below it on the right.
TEST(KnifeLaunch, SignAndKnifeStandWhereEachSideAsksAndTheKnifeSpinsTowardsTheMiddle) {
    constexpr float kUnitsPerPixel = 2 * KnifeScene::kHalfHeight / 1921;
    const float lowest = KnifeScene::kCamera.y + (0.7f + 960 - 1921.0f / 2) * kUnitsPerPixel;
    const float top = KnifeScene::kCamera.y + KnifeScene::kHalfHeight;
    std::set<bool> sides;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        KnifeScene s(seed);
        LaunchNow(s);
        platform::Object* sign = s.Sign();
        ASSERT_NE(sign, nullptr);
        const platform::Vec3 sign_at = sign->position();
        platform::Object* knife = StepToKnife(s);
        ASSERT_NE(knife, nullptr);
        EXPECT_TRUE(s.camera->child_count() == 0 || s.Sign()->removal_pending()) << "the sign goes";
        const platform::Vec3 at = knife->position();
        const bool left = at.x < 0;
        sides.insert(left);
        EXPECT_NEAR(at.x, s.Edge(left) + (left ? -0.7f : 0.7f), 1e-4f);
        EXPECT_GE(at.y, lowest - 1e-4f);
        EXPECT_LE(at.y, top + 1e-4f);
        EXPECT_FLOAT_EQ(at.z, 0.5f) << "the knives' z is their parent's";
        EXPECT_NEAR(sign_at.x, s.Edge(left) + (left ? 0.5f : -0.5f), 1e-4f);
        EXPECT_NEAR(sign_at.y, at.y + (left ? 0.5f : -0.5f), 1e-4f);
        const Knife_Handler& handler = *knife->get_in_children<Knife_Handler>();
        EXPECT_EQ(handler.k_Fromdirection, left ? From::left : From::right);
        EXPECT_EQ(handler.object().get<Rotate_object>()->direction,
                  left ? Rotate_object::Direction::right : Rotate_object::Direction::left)
            << "clockwise from the left, counter-clockwise from the right";
        EXPECT_EQ((left ? s.generator->KnifeLeft : s.generator->KnifeRight).get(), knife);
    }
    EXPECT_EQ(sides.size(), 2u) << "both sides should come up across these seeds";
}

TEST(KnifeLaunch, TheWarningComesHalfASecondAheadWithItsSoundAndTheKnifeWithItsOwn) {
    KnifeScene s;
    LaunchNow(s);
    int frames = 0;
    while (s.parent->child_count() == 0 && frames < 60) {
        s.scene.step(1.0f / 60);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 0.5, 1.5 / 60);
    int begin = 0, launch = 0;
    for (const std::string& line : s.log.texts()) {
        begin += line.rfind("BEINGLEFT : (", 0) == 0 || line.rfind("EndRight : (", 0) == 0;
        launch += line.rfind("(", 0) == 0;
    }
    EXPECT_EQ(begin, 1) << "the two edge points, named by side";
    EXPECT_EQ(launch, 1) << "the launch point";
}

TEST(KnifeLaunch, AnOffsetBeyondHalfTheScreenLaunchesAtTheTopInsteadOfFromAReversedRange) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        KnifeScene s(seed);
        s.generator->offset = 1500;
        LaunchNow(s);
        platform::Object* knife = StepToKnife(s);
        ASSERT_NE(knife, nullptr);
        EXPECT_FLOAT_EQ(knife->position().y, KnifeScene::kCamera.y + KnifeScene::kHalfHeight);
    }
}

TEST(KnifeLaunch, OneTemplateIsAlwaysDrawnAndNoneMeansNoLaunch) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        KnifeScene s(seed);
        s.generator->Knifeprefab.resize(1);
        LaunchNow(s);
        platform::Object* knife = StepToKnife(s);
        ASSERT_NE(knife, nullptr);
        EXPECT_EQ(knife->name(), "Up");
    }
    KnifeScene none;
    none.generator->Knifeprefab.clear();
    LaunchNow(none);
    none.Advance(1);
    EXPECT_EQ(none.camera->child_count(), 0u) << "no warning for a knife that cannot come";
    EXPECT_EQ(none.parent->child_count(), 0u);
}

TEST(KnifeClearing, ResetKnifeRemovesTheKnivesInFlightButLetsALaunchUnderWayFinish) {
    KnifeScene s;
    LaunchNow(s);
    ASSERT_NE(StepToKnife(s), nullptr);
    s.generator->setSpawnIn(3);
    s.generator->FlyingKnifeSpawnCheck(5);  // armed again
    LaunchNow(s);                           // and a second launch is warning
    s.generator->setSpawnIn(2);
    s.generator->ResetKnife();
    s.scene.step(1.0f / 60);
    EXPECT_EQ(s.parent->child_count(), 0u);
    EXPECT_FALSE(s.generator->KnifeLeft);
    EXPECT_FALSE(s.generator->KnifeRight);
    EXPECT_FALSE(s.generator->ReachMinimum);
    EXPECT_EQ(s.generator->spawnIn(), 2) << "the count carries over";
    EXPECT_NE(StepToKnife(s), nullptr) << "the launch under way still brings its knife";
}

TEST(KnifeClearing, LeavingForTheMainMenuEndsALaunchUnderWayWithItsSign) {
    KnifeScene s;
    LaunchNow(s);
    ASSERT_NE(StepToKnife(s), nullptr);
    LaunchNow(s);
    s.Advance(0.2f);
    ASSERT_EQ(s.camera->child_count(), 1u);
    s.generator->ClearAllObject();
    s.scene.step(1.0f / 60);
    EXPECT_EQ(s.camera->child_count(), 0u) << "the sign goes at once";
    EXPECT_EQ(s.parent->child_count(), 0u);
    s.Advance(1);
    EXPECT_EQ(s.parent->child_count(), 0u) << "no knife comes over the main menu";
    LaunchNow(s);
    EXPECT_NE(StepToKnife(s), nullptr) << "the next run's launches come as ever";
}

}  // namespace
}  // namespace knife_testing
