/*
 * Drives a block column through setup, slides, restarts and clearing, and checks where blocks
 * stand, how they fly out, what they score and which templates are drawn. Most tests share a scene
 * with one controller, a parent for the blocks and a marker for the next free place; they call the
 * controller directly and then advance the scene, because flights and removals take frames. Flown
 * blocks stay in the list, so the k-th block knocked out is found at index k. Where scores matter,
 * a frame must pass before the first slide, or the score controller would clear what was counted.
 * Tests of the random draw reseed the scene and read the result back as a string of template
 * names.
 */
#include "game/blocks/block_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "block_fixture.h"
#include "game/hazards/spike_handler.h"
#include "game/scoring/score_controller.h"
#include "platform/log.h"
#include "tests/platform/scene_fixture.h"

namespace blocks_test {
namespace {

using platform::Vec3;
using platform::testing::advance;
using platform::testing::kFrame;
using Kind = IBlock::BlockType;
using Level = Save_system::DifficultyLevel;

// Seconds from a slide to the block's removal; the slide test below holds the controller to it
// within one and a half frames.
constexpr float kFlight = 0.7f;

// The scene base is built before this constructor runs, so the column already exists. Two
// templates are the least that lets the similar-run limit switch to another one, and their
// one-letter names make a column readable as a string.
struct ColumnTest : ::testing::Test, ColumnScene {
    ColumnTest() { column->EasyBlock = {KindOnlyTemplate("A"), KindOnlyTemplate("B")}; }

    // The top block still standing: blocks are created top down and knocked out in that order.
    platform::Object& Top(std::size_t knocked_out) { return *column->BlocksList.at(knocked_out); }
};

TEST_F(ColumnTest, FirstSetupBuildsTheColumnTopDownOnTheColumnLine) {
    column->FirstSetup();
    ASSERT_EQ(column->BlocksList.size(), 10u);
    EXPECT_EQ(column->BlockCount, 10);
    for (std::size_t i = 0; i < 10; ++i) {
        platform::Object& block = *column->BlocksList[i];
        EXPECT_EQ(block.parent(), parent);
        EXPECT_EQ(block.position().x, 0);
        // With the marker starting at y 3 and a spacing of 0.5, block 0 stands at 3 and block 9 at
        // -1.5.
        EXPECT_FLOAT_EQ(block.position().y, 3 - 0.5f * static_cast<float>(i));
        EXPECT_EQ(block.position().z, 0);
        // Tinted once, with one of the scene's colours.
        const auto& tints = block.get<KindOnly>()->tints;
        // Exactly one entry also rules out a block being tinted twice during setup.
        ASSERT_EQ(tints.size(), 1u);
        EXPECT_NE(std::find(column->BlockColor.begin(), column->BlockColor.end(), tints[0]),
                  column->BlockColor.end());
    }
    EXPECT_EQ(marker->position().x, 2);
    // Ten blocks at 0.5 each take the marker from 3 to -2, the place of the next block; its x and
    // z are untouched.
    EXPECT_FLOAT_EQ(marker->position().y, -2);
    EXPECT_EQ(marker->position().z, 1);
}

TEST_F(ColumnTest, ABlockByIndexGoesBelowTheOriginAndLeavesTheMarker) {
    column->FirstSetup();
    // The place comes from the index alone: 4 times 0.5 below zero is -2. A slide would have moved
    // the marker on to -2.5, whereas this call leaves it at -2.
    column->CreatenewBlock(4);
    ASSERT_EQ(column->BlocksList.size(), 11u);
    EXPECT_EQ(column->BlocksList.back()->position(), (Vec3{0, -2, 0}));
    EXPECT_FLOAT_EQ(marker->position().y, -2);
}

TEST_F(ColumnTest, FirstSetupWithNoBlocksStillClearsAndRecordsThePlaces) {
    column->FirstSetup();
    scene.step(kFrame);
    // Both places differ from those of the first setup, so the reset further down shows which
    // setup's places were kept.
    parent->set_position({0, 7, 0});
    marker->set_position({2, 9, 1});
    column->FirstBlockAmount = 0;
    column->FirstSetup();
    EXPECT_TRUE(column->BlocksList.empty());
    // The list is empty as soon as the call returns, while the parent's children are counted after
    // a frame has passed.
    scene.step(kFrame);
    EXPECT_EQ(parent->child_count(), 0u);

    // Moved away once more, so that only a real restore can bring back the places recorded by the
    // setup with no blocks.
    parent->set_position({5, 5, 5});
    marker->set_position({6, 6, 6});
    column->ResetSpawPosition();
    EXPECT_EQ(parent->position(), (Vec3{0, 7, 0}));
    EXPECT_EQ(marker->position(), (Vec3{2, 9, 1}));
}

// The sign of the target gives the way the block flies; its size is the full distance.
struct SlideCase {
    IBlock::Direction d;
    float target_x;
};

class ColumnSlide : public ColumnTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ColumnSlide, FliesTheBlockFifteenUnitsOverTheFlightAndRemovesIt) {
    std::optional<Vec3> removed_at;
    double removed_time = -1;
    // Every block of this column carries the probe, but just the slid one is removed during the
    // checks, so the recorded place and time are its own.
    column->EasyBlock = {BlockTemplate("probed", [&](platform::Object& root) {
        root.add<KindOnly>(Kind::Normal_Left);
        root.add<RemovalProbe>([&](platform::Object& o) {
            removed_at = o.position();
            removed_time = scene.time().time;
        });
    })};
    column->FirstSetup();
    scene.step(kFrame);
    platform::Object& block = Top(0);
    // The handle turns false once the block is gone, which the plain reference cannot tell.
    const platform::Handle<platform::Object> handle = block.handle();
    const double slid_at = scene.time().time;

    column->Slide(block, GetParam().d);
    EXPECT_EQ(block.position().x, 0) << "the first step leaves the block where it is";
    advance(scene, kFlight / 2);
    ASSERT_TRUE(handle);
    // Fifteen units in 0.7 s is about 21.4 units a second, so half a unit of tolerance allows for
    // roughly 0.023 s of frame rounding around the middle of the flight.
    EXPECT_NEAR(block.position().x, GetParam().target_x / 2, 0.5f);
    EXPECT_FLOAT_EQ(block.position().y, 3);
    // Two frames beyond the flight time leave room for the last step and the removal after it.
    advance(scene, kFlight / 2 + 2 * kFrame);
    EXPECT_FALSE(handle);
    ASSERT_TRUE(removed_at.has_value());
    // Compared exactly: the flight must end on the target itself, not on wherever the last frame
    // happened to carry the block.
    EXPECT_EQ(*removed_at, (Vec3{GetParam().target_x, 3, 0}));
    EXPECT_NEAR(removed_time - slid_at, kFlight, 1.5 * kFrame);
    EXPECT_EQ(column->BlocksList.size(), 11u) << "a flown block stays listed";
}

INSTANTIATE_TEST_SUITE_P(BothWays, ColumnSlide,
                         ::testing::Values(SlideCase{IBlock::Direction::left, -15},
                                           SlideCase{IBlock::Direction::right, 15}));

TEST_F(ColumnTest, SlideAddsABlockAtTheBottomAndMovesTheMarkerOn) {
    column->FirstSetup();
    column->Slide(Top(0), IBlock::Direction::left);
    ASSERT_EQ(column->BlocksList.size(), 11u);
    // The new block takes the place the marker held after setup, -2, and the marker then moves
    // down by one spacing.
    EXPECT_EQ(column->BlocksList.back()->position(), (Vec3{0, -2, 0}));
    EXPECT_FLOAT_EQ(marker->position().y, -2.5f);
}

TEST_F(ColumnTest, ARunMakesAtMost220BlocksAndThenTheColumnRunsOut) {
    auto& score = scene.create("Score").add<ScoreController>();
    scene.step(kFrame);  // the controller clears its figures before its first frame
    column->FirstSetup();
    // Before slide k the list holds 10 + k blocks, so index k always exists, and from k = 10 on
    // the struck block is one that an earlier slide added. After 210 slides the list holds 10 +
    // 210 = 220.
    for (std::size_t k = 0; k < 210; ++k) column->Slide(Top(k), IBlock::Direction::right);
    EXPECT_EQ(column->BlocksList.size(), 220u);
    column->Slide(Top(210), IBlock::Direction::right);
    EXPECT_EQ(column->BlocksList.size(), 220u) << "the 211th slide adds no block";
    // These nine use up the rest of the list: 210 + 1 + 9 = 220 slides, the figure the score
    // controller must show.
    for (std::size_t k = 211; k < 220; ++k) column->Slide(Top(k), IBlock::Direction::left);
    EXPECT_EQ(score.BlockCount, 220) << "slides at the limit still count";
    // No frame passed between the slides, so all the flights run together and one flight time is
    // enough to empty the parent.
    advance(scene, kFlight + 0.1f);
    EXPECT_EQ(parent->child_count(), 0u);
}

TEST_F(ColumnTest, ResetBlockRebuildsFromTheRecordedPlacesWithAFreshLimit) {
    column->FirstSetup();
    // Brings the list to 40 blocks, so a limit that was not started afresh would stop the later
    // slides well before 220.
    for (std::size_t k = 0; k < 30; ++k) column->Slide(Top(k), IBlock::Direction::left);
    advance(scene, 0.2f);  // some still in flight
    parent->set_position({0, -4, 0});

    column->ResetBlock();
    // The parent returns to its recorded place before the new blocks are made; otherwise they
    // would be built around the shifted one.
    EXPECT_EQ(parent->position(), (Vec3{0, 1, 0}));
    ASSERT_EQ(column->BlocksList.size(), 10u);
    EXPECT_FLOAT_EQ(Top(0).position().y, 3);
    EXPECT_FLOAT_EQ(marker->position().y, -2);
    advance(scene, kFlight);  // the removed blocks' flights end quietly
    // Exactly the ten new blocks remain: the old ones are gone, and their unfinished flights took
    // none of the new ones along.
    EXPECT_EQ(parent->child_count(), 10u);

    // Ten new blocks plus 210 slides reach the limit again, so the last five of these 215 add
    // nothing.
    for (std::size_t k = 0; k < 215; ++k) column->Slide(Top(k), IBlock::Direction::left);
    EXPECT_EQ(column->BlocksList.size(), 220u);
}

TEST_F(ColumnTest, HideBlockRemovesEveryBlockAndPutsThePlacesBack) {
    column->FirstSetup();
    column->Slide(Top(0), IBlock::Direction::right);
    parent->set_position({0, -1, 0});
    column->HideBlock();
    EXPECT_TRUE(column->BlocksList.empty());
    EXPECT_EQ(parent->position(), (Vec3{0, 1, 0}));
    // Nothing is rebuilt after hiding, so the marker rests at its recorded start, y 3, and not at
    // -2 as after a restart.
    EXPECT_EQ(marker->position(), (Vec3{2, 3, 1}));
    advance(scene, kFlight + 0.1f);
    EXPECT_EQ(parent->child_count(), 0u);
}

TEST(ColumnScore, TheBlockIsCountedAndScoredWithItsKindsPointsAsItsFlightBegins) {
    const struct {
        Kind kind;
        int points;
    } cases[] = {{Kind::Normal_Left, 1},  {Kind::Reverse_Right, 2},   {Kind::Tap_reverseLeft, 6},
                 {Kind::Rotate_right, 3}, {Kind::Twice_RightLeft, 5}, {Kind::Blackout_ReverseRight, 4}};
    // A scene per case lets the figures start from zero, so the score equals the points of a
    // single block.
    for (const auto& c : cases) {
        ColumnScene s;
        auto& score = s.scene.create("Score").add<ScoreController>();
        s.column->EasyBlock = {KindOnlyTemplate("K", c.kind)};
        s.column->FirstSetup();
        s.scene.step(kFrame);  // the controller clears its figures before its first frame
        s.column->Slide(*s.column->BlocksList[0], IBlock::Direction::left);
        // Read with no frame after the slide: counting and scoring happen within the call, not
        // when the block is removed.
        EXPECT_EQ(score.BlockCount, 1);
        EXPECT_EQ(score.Score, c.points) << "kind " << static_cast<int>(c.kind);
    }
}

// A block still flying out may be struck again (the character stands on it for a moment): it is not
// slid, counted or scored a second time.
TEST(ColumnScore, ABlockAlreadyFlyingOutIsNotSlidAgain) {
    ColumnScene s;
    auto& score = s.scene.create("Score").add<ScoreController>();
    s.column->EasyBlock = {KindOnlyTemplate("K", Kind::Reverse_Left)};
    s.column->FirstSetup();
    s.scene.step(kFrame);
    // Kept as a handle because the test asks, after the flight, whether the block still exists.
    const platform::Handle<platform::Object> block = s.column->BlocksList[0];
    s.column->Slide(*block, IBlock::Direction::right);
    advance(s.scene, 0.1f);
    // Struck the opposite way, so that a second slide would also show as a change of course.
    s.column->Slide(*block, IBlock::Direction::left);
    advance(s.scene, 0.2f);
    EXPECT_EQ(score.BlockCount, 1);
    EXPECT_EQ(score.Score, 2);
    EXPECT_EQ(s.column->BlocksList.size(), static_cast<std::size_t>(s.column->FirstBlockAmount + 1));
    EXPECT_GT(block->position().x, 0) << "still on its first flight";
    // This makes 0.8 s since the first strike, past the 0.7 s of the one flight.
    advance(s.scene, 0.5f);
    EXPECT_FALSE(block) << "removed at the end of its one flight";
    s.column->Slide(*s.column->BlocksList[1], IBlock::Direction::left);
    EXPECT_EQ(score.BlockCount, 2) << "the next block slides as ever";
}

TEST(ColumnScore, PointsPerKind) {
    // Indexed by the numeric value of the kind: 0 and 1 give one point, 2 and 3 give two, and then
    // come groups of four worth 6, 3, 5 and 4. Reordering the enumeration would shift the points.
    const int expected[20] = {1, 1, 2, 2, 6, 6, 6, 6, 3, 3, 3, 3, 5, 5, 5, 5, 4, 4, 4, 4};
    for (int v = 0; v < 20; ++v)
        EXPECT_EQ(BlockController::CheckBlockScore(static_cast<Kind>(v)), expected[v]) << v;
    // Values on either side of the twenty known kinds score nothing.
    EXPECT_EQ(BlockController::CheckBlockScore(static_cast<Kind>(20)), 0);
    EXPECT_EQ(BlockController::CheckBlockScore(static_cast<Kind>(-1)), 0);
}

TEST_F(ColumnTest, SlidePushesTheSpikeBack) {
    platform::Object& spike_object = scene.create("Spike");
    spike_object.add<Spike_Handler>();
    scene.step(kFrame);  // the spike takes its resting point
    // Must follow the frame above: the spike would otherwise take this lowered place as its
    // resting point and have nowhere to go back to.
    spike_object.set_local_position({0, -1, 0});
    column->FirstSetup();
    column->Slide(Top(0), IBlock::Direction::left);
    advance(scene, 0.6f);
    // Just the upward direction is checked, not how far the push carries the spike.
    EXPECT_GT(spike_object.local_position().y, -1);
}

TEST_F(ColumnTest, ABlockRemovedInFlightEndsItsFlightQuietly) {
    std::optional<Vec3> removed_at;
    // Clearing removes the whole column and each block's probe reports, so this pointer singles
    // out the one in flight. The probe captures it by reference, which lets it be set after the
    // blocks are built.
    const platform::Object* tracked = nullptr;
    column->EasyBlock = {BlockTemplate("probed", [&](platform::Object& root) {
        root.add<KindOnly>(Kind::Normal_Left);
        root.add<RemovalProbe>([&](platform::Object& o) {
            if (&o == tracked) removed_at = o.position();
        });
    })};
    auto& score = scene.create("Score").add<ScoreController>();
    scene.step(kFrame);  // the controller clears its figures before its first frame
    column->FirstSetup();
    const platform::Handle<platform::Object> block = Top(0).handle();
    tracked = &Top(0);
    column->Slide(Top(0), IBlock::Direction::left);
    advance(scene, 0.2f);
    const Vec3 cleared_at = block->position();
    column->ClearBlock();
    // A full flight time passes after clearing, so a flight that went on regardless would have had
    // time to move, score or remove something.
    advance(scene, kFlight);
    EXPECT_FALSE(block);
    ASSERT_TRUE(removed_at.has_value());
    EXPECT_EQ(*removed_at, cleared_at) << "the flight stops where the block was cleared";
    EXPECT_EQ(score.BlockCount, 1);
    EXPECT_EQ(score.Score, 1);
}

// Difficulty choice.

struct LevelsTest : ColumnTest {
    LevelsTest() {
        column->EasyBlock = {KindOnlyTemplate("E"), KindOnlyTemplate("e")};
        column->NormalBlock = {KindOnlyTemplate("N"), KindOnlyTemplate("n")};
        column->HardBlock = {KindOnlyTemplate("H"), KindOnlyTemplate("h")};
        column->ImpossibleBlock = {KindOnlyTemplate("I"), KindOnlyTemplate("i")};
    }
    // The one family of templates the column was built from, or "mixed".
    std::string Family() const {
        // Stays empty for a column without blocks. Every listed block must still exist, so this is
        // called before any flown block has been removed.
        std::string family;
        for (const auto& block : column->BlocksList) {
            const char c = static_cast<char>(std::toupper(block->name()[0]));
            if (family.empty()) family = std::string(1, c);
            if (family[0] != c) return "mixed";
        }
        return family;
    }
};

TEST_F(LevelsTest, TheStoredDifficultyPicksTheTemplates) {
    const struct {
        // The four stored levels are followed by two unknown values, one above and one below the
        // range, which both fall back to the easy templates.
        int stored;
        const char* family;
    } cases[] = {{0, "E"}, {1, "N"}, {2, "H"}, {3, "I"}, {7, "E"}, {-1, "E"}};
    for (const auto& c : cases) {
        scene.prefs().set_int("DIFFICULTY", c.stored);
        column->FirstSetup();
        EXPECT_EQ(Family(), c.family) << "stored " << c.stored;
    }
}

TEST_F(LevelsTest, ATestColumnUsesTheTestDifficultyWhateverIsStored) {
    scene.prefs().set_int("DIFFICULTY", 1);
    column->TestBlock = true;
    column->TestDifficulty = Level::Impossible;
    column->FirstSetup();
    EXPECT_EQ(Family(), "I");
    // Unlike an unknown stored value, an unknown test level does not fall back to easy: the
    // restart draws again from the impossible templates.
    column->TestDifficulty = static_cast<Level>(9);
    column->ResetBlock();
    EXPECT_EQ(Family(), "I") << "an unknown level keeps the templates in place";
}

TEST_F(LevelsTest, AChangedDifficultyIsStoredAtOnceAndUsedAtTheNextBuild) {
    column->FirstSetup();
    column->ChangeDif(2);
    EXPECT_EQ(scene.prefs().get_int("DIFFICULTY"), 2);
    // The added block is drawn after the change was stored, so one from the new level would make
    // the family "mixed".
    column->Slide(Top(0), IBlock::Direction::left);
    EXPECT_EQ(Family(), "E") << "blocks added in the same run keep the old level";
    column->ResetBlock();
    EXPECT_EQ(Family(), "H");
}

TEST_F(LevelsTest, ASmallerTemplateArrayAfterALongOneIsDrawnFromSafely) {
    column->HardBlock.clear();
    // The string serves for its length: eight templates, so the last drawn index can be as high as
    // 7 while the easy array holds just two.
    for (char c : std::string("HHHHHHHH")) column->HardBlock.push_back(KindOnlyTemplate(std::string(1, c)));
    column->ChangeDif(2);
    column->FirstSetup();
    column->ChangeDif(0);
    // The first restart is the one that can meet an index left by the long array; the later ones
    // draw from the two easy templates again.
    for (int restart = 0; restart < 20; ++restart) {
        column->ResetBlock();  // keeps the last drawn index, which may be past the new array's end
        EXPECT_EQ(Family(), "E");
    }
}

// The similar-run limit. The scene's random source decides the draws, so these look across many seeds for the
// openings that matter; without the limit each expectation would fail for about half of the seeds found.

struct SimilarRunTest : ColumnTest {
    // The names of the first `count` blocks built after seeding the scene's random source.
    std::string Opening(std::uint64_t seed, int count) {
        // Seeding comes before the setup, so the draws follow from the seed and a failing one can
        // be repeated by its number.
        scene.random().seed(seed);
        column->FirstBlockAmount = count;
        column->FirstSetup();
        // Lets the blocks cleared by this setup leave the scene, so they do not pile up over
        // hundreds of seeds.
        scene.step(kFrame);
        return Names();
    }
};

TEST_F(SimilarRunTest, FourOfOneTemplateForceTheOther) {
    int found = 0;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        const std::string names = Opening(seed, 5);
        if (names.starts_with("AAAA")) {
            ++found;
            // Four of a kind hold three repeats, which is the limit; the fifth draw must be the
            // other template.
            EXPECT_EQ(names, "AAAAB") << "seed " << seed;
        }
    }
    // The check inside the loop says nothing if no seed gives the opening, so a minimum number of
    // finds is required.
    EXPECT_GE(found, 5);
}

TEST_F(SimilarRunTest, RepeatsThatAreNotConsecutiveAddUp) {
    int found = 0;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        const std::string names = Opening(seed, 6);
        if (names.starts_with("AABBB")) {
            ++found;
            // AA holds one repeat and BBB two, together three as in AAAA. The change from A to B
            // does not clear the count, so the sixth block must differ from the fifth.
            EXPECT_EQ(names, "AABBBA") << "seed " << seed;
        }
    }
    EXPECT_GE(found, 5);
}

TEST_F(SimilarRunTest, NoRunIsLongerThanFourOverAWholeColumn) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // 220 blocks is the most a run can make, so the limit is watched over the longest possible
        // column.
        const std::string names = Opening(seed, 220);
        ASSERT_EQ(names.size(), 220u);
        EXPECT_EQ(names.find("AAAAA"), std::string::npos) << "seed " << seed;
        EXPECT_EQ(names.find("BBBBB"), std::string::npos) << "seed " << seed;
    }
}

TEST_F(SimilarRunTest, ATestColumnAllowsAnyRun) {
    // The same switch that selects the test difficulty also lifts the limit on similar blocks.
    column->TestBlock = true;
    bool long_run = false;
    for (std::uint64_t seed = 1; seed <= 100 && !long_run; ++seed) {
        const std::string names = Opening(seed, 40);
        // Six in a row is beyond the four that the limit allows; the first seed that shows it ends
        // the search.
        long_run = names.find("AAAAAA") != std::string::npos || names.find("BBBBBB") != std::string::npos;
    }
    EXPECT_TRUE(long_run);
}

TEST_F(SimilarRunTest, ARestartKeepsTheRunCountedSoFar) {
    int found = 0;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        if (Opening(seed, 4) != "AAAA") continue;
        // The restart builds a single block without reseeding. Three repeats are already counted,
        // so that block must be B; with a cleared count A would be possible too.
        column->FirstBlockAmount = 1;
        column->ResetBlock();
        ++found;
        EXPECT_EQ(Names(), "B") << "seed " << seed;
    }
    EXPECT_GE(found, 5);
}

// Scenes that break the column's expectations.

TEST_F(ColumnTest, OneTemplateUnderTheLimitBuildsWithoutEndlessRedraws) {
    // With one template there is no other to switch to, so insisting on a different one once the
    // limit is reached would never end.
    column->EasyBlock = {KindOnlyTemplate("A")};
    column->FirstSetup();
    for (std::size_t k = 0; k < 20; ++k) column->Slide(Top(k), IBlock::Direction::left);
    // Ten blocks from setup and twenty from slides. No frame has passed, so the flown ones still
    // exist and show their name instead of "-".
    EXPECT_EQ(Names(), std::string(30, 'A'));
}

TEST_F(ColumnTest, NoTemplatesMeansNoBlocksAndAWarning) {
    // Has to exist before the setup, or the warning would be missed.
    platform::log::Capture log;
    column->EasyBlock.clear();
    column->FirstSetup();
    EXPECT_TRUE(column->BlocksList.empty());
    EXPECT_EQ(parent->child_count(), 0u);
    EXPECT_TRUE(log.contains("BlockController: no block templates for difficulty 0; no blocks are made"));

    // A block knocked out of such a column still flies and scores.
    auto& score = scene.create("Score").add<ScoreController>();
    scene.step(kFrame);
    // Placed under the parent by hand, so it is not in the list; the slide works on the block it
    // is given and does not look it up there.
    platform::Object& lone = scene.instantiate(KindOnlyTemplate("lone"), Vec3{}, 0, parent);
    column->Slide(lone, IBlock::Direction::right);
    EXPECT_TRUE(column->BlocksList.empty());
    EXPECT_EQ(score.Score, 1);
    advance(scene, kFlight + 0.1f);
    EXPECT_EQ(parent->child_count(), 0u);
}

TEST_F(ColumnTest, NoColoursMeansBlocksKeepTheirOwnAndAWarning) {
    platform::log::Capture log;
    column->BlockColor.clear();
    column->FirstSetup();
    ASSERT_EQ(column->BlocksList.size(), 10u);
    // An empty record means the tint call was never made, not that some default colour was
    // applied.
    for (const auto& block : column->BlocksList) EXPECT_TRUE(block->get<KindOnly>()->tints.empty());
    EXPECT_TRUE(log.contains("BlockController: no block colours; blocks keep their own"));
}

TEST(ColumnInstance, TheFirstControllerStaysPublishedUntilItIsRemoved) {
    // A bare scene is used because the shared column scene has a controller of its own, which
    // would be published first.
    platform::Scene scene;
    platform::Object& first = scene.create("first");
    auto& one = first.add<BlockController>();
    scene.create("second").add<BlockController>();
    EXPECT_EQ(BlockController::instance.get(), &one);
    scene.remove(first);
    scene.step(kFrame);
    // The second controller still exists but does not step in: the published handle is simply
    // empty.
    EXPECT_FALSE(BlockController::instance);
}

}  // namespace
}  // namespace blocks_test
