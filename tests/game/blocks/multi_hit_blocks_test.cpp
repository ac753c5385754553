// The blocks that take more than one strike: a tap block's count, a twice block's first strike and its
// late colour, a blackout block's lighting strike, and the final strike after each.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "block_fixture.h"
#include "game/blocks/block_blackout.h"
#include "game/blocks/block_tap.h"
#include "game/blocks/block_twice.h"
#include "game/blocks/final_strike.h"
#include "game/character/charactor_control.h"
#include "platform/animation/animator.h"
#include "platform/draw/world_text.h"
#include "platform/log.h"
#include "strike_table.h"
#include "tests/platform/scene_fixture.h"

namespace blocks_test {
namespace {

using platform::testing::advance;

// What one strike led to, as MultiHitScene::Strike works it out. A strike that is counted, one
// that only prepares the block and one that is ignored all read as stays.
enum class Outcome { flies_left, flies_right, stuns, stays };

Outcome Flies(Dir d) {
    return d == Dir::left ? Outcome::flies_left : Outcome::flies_right;
}

// Uses the kind's numeric value as the row index and does not compare the row's own kind, so the
// table must keep the enumerators' order.
const FinalStrikeRow& RowOf(Kind kind) {
    return kFinalStrikes[static_cast<std::size_t>(kind)];
}

// A column to slide into, a character to stun, and one multi-hit block with its label and animator.
template <class Behaviour>
struct MultiHitScene : ColumnScene {
    CharactorControl* character = nullptr;
    platform::Object* block = nullptr;
    Behaviour* behaviour = nullptr;
    platform::Animator* animator = nullptr;
    // Stays null except for Block_Tap, the one behaviour given a text to write its count to.
    platform::WorldText* label = nullptr;

    // The setup callback runs while the template builds the block, so the bounds or other fields
    // it changes are in place before the scene's first step at the end of this constructor.
    explicit MultiHitScene(Kind kind, std::uint64_t seed = 1, std::function<void(Behaviour&)> setup = {})
        : ColumnScene(seed) {
        column->EasyBlock = {KindOnlyTemplate("new")};
        column->FirstSetup();
        character = &scene.create("Player").add<CharactorControl>();
        // The block is instantiated directly at the origin and not through the column, so the sign
        // of its x after a flight tells which side it went to. The lambda may capture by reference
        // because the template is used up within this statement.
        block = &scene.instantiate(BlockTemplate("struck",
                                                 [&](platform::Object& root) {
                                                     animator = &root.add<platform::Animator>();
                                                     behaviour = &root.add<Behaviour>();
                                                     behaviour->blocktype = kind;
                                                     behaviour->RealColor = kRealColor;
                                                     if (setup) setup(*behaviour);
                                                 }),
                                   platform::Vec3{});
        // The arrow the multi-hit kinds colour is the body's second child.
        platform::Object& arrow = scene.create("Arrow", block->child(0));
        arrow.add<platform::SpriteRenderer>().color = kArrowColor;
        // Discarded at compile time for the other behaviours, which therefore need no txt_count
        // member.
        if constexpr (std::is_same_v<Behaviour, Block_Tap>) {
            label = &scene.create("Count", block).add<platform::WorldText>();
            behaviour->txt_count = platform::handle_of(*label);
        }
        // The arrow and the label must be attached before this step, so that the behaviour finds
        // them when it first runs.
        scene.step(platform::testing::kFrame);
    }

    platform::Color ArrowColor() const {
        return block->child(0)->child(1)->get<platform::SpriteRenderer>()->color;
    }

    // The triggers fired since the last call, and the strike's outcome once its effects had time to show.
    Outcome Strike(Anim strike) {
        // A stun left over from an earlier strike would be taken for the result of this one, since
        // only the flag is read after CheckHit.
        EXPECT_FALSE(character->StunState) << "let the last stun end first";
        const std::size_t blocks_before = column->BlocksList.size();
        behaviour->CheckHit(strike);
        const bool stunned = character->StunState;
        advance(scene, 0.1f);
        if (stunned) {
            // Waits the whole StunTime on top of the 0.1 s already passed, so the stun is over and
            // the next Strike can start at once.
            advance(scene, character->StunTime);
            return Outcome::stuns;
        }
        // A flight is recognised by a changed number of blocks in the column; only then does the
        // side matter, and an x of exactly 0 would count as right.
        const float x = block->position().x;
        if (column->BlocksList.size() == blocks_before) return Outcome::stays;
        return x < 0 ? Outcome::flies_left : Outcome::flies_right;
    }

    // Fired triggers, reset once read ("Next Next Activate").
    std::string Triggers() {
        // Reads the flags in a fixed order and names each at most once, however often it was set
        // since the last call. Tests that care about single strikes therefore read after every
        // strike.
        std::string fired;
        for (const char* t : {"Next", "Activate"})
            if (animator->is_trigger_set(t)) {
                fired += fired.empty() ? t : std::string(" ") + t;
                animator->reset_trigger(t);
            }
        return fired;
    }

    static constexpr platform::Color kRealColor{1, 0.8f, 0.1f, 1};
};

using TapScene = MultiHitScene<Block_Tap>;
using TwiceScene = MultiHitScene<Block_Twice>;
using BlackoutScene = MultiHitScene<Block_Blackout>;

TEST(BlockTap, CountsDrawnFromMinUpToMaxAndShownOnTheLabel) {
    std::set<int> seen;
    // Each seed builds a fresh scene and gives one draw. The set comparison below needs all four
    // counts to turn up at least once within the 40 seeds.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        TapScene s(Kind::Tap_Left, seed);
        const int count = s.behaviour->tapCount();
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 4);
        EXPECT_EQ(s.label->text, std::to_string(count));
        seen.insert(count);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST(BlockTap, BoundsTheWrongWayRoundGiveTheSmallerCountAskedFor) {
    const struct {
        int min, max;
        // The expected count is MinCount in every row. MaxCount itself is excluded, so 2..3 can
        // only give 2, while 3..3 and 4..2 leave no range to draw from and fall back to 3 and 4.
        int count;
    } cases[] = {{3, 3, 3}, {4, 2, 4}, {2, 3, 2}};
    for (const auto& c : cases)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            TapScene s(Kind::Tap_right, seed, [&](Block_Tap& b) {
                b.MinCount = c.min;
                b.MaxCount = c.max;
            });
            EXPECT_EQ(s.behaviour->tapCount(), c.count) << c.min << ".." << c.max;
        }
}

// Counted n, n - 1, ... 1 with "Next" each time, activated by the tap at 1, then the kind's final strike.
TEST(BlockTap, TakesItsCountOfTapsThenItsFinalStrike) {
    for (Kind kind : {Kind::Tap_Left, Kind::Tap_right, Kind::Tap_reverseLeft, Kind::Tap_reverseRight})
        for (int count : {1, 3}) {
            SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind) << ", count " << count);
            TapScene s(kind, 1, [&](Block_Tap& b) {
                b.MinCount = count;
                // The upper bound is exclusive, so one above the minimum pins the draw to exactly
                // count.
                b.MaxCount = count + 1;
            });
            std::string labels = s.label->text;
            for (int tap = 1; tap <= count; ++tap) {
                EXPECT_EQ(s.Strike(Anim::TapHit), Outcome::stays);
                EXPECT_EQ(s.Triggers(), tap < count ? "Next" : "Activate");
                labels += " " + s.label->text;
            }
            // With count 3 the label starts at 3, the first two taps lower it to 2 and 1, and the
            // third activates the block without changing it, which gives "3 2 1 1".
            EXPECT_EQ(labels, count == 1 ? "1 1" : "3 2 1 1") << "the activating tap leaves the label";
            EXPECT_TRUE(s.behaviour->activated());
            EXPECT_EQ(s.Strike(RowOf(kind).final_strike), Flies(RowOf(kind).flies));
        }
}

TEST(BlockTap, SwipesWhileCountingAndTapsOnceActivatedStunAndChangeNothing) {
    TapScene s(Kind::Tap_Left, 1, [](Block_Tap& b) {
        b.MinCount = 2;
        b.MaxCount = 3;
    });
    // The same strike knocks the block out at the end of this test; here it stuns because two taps
    // are still owed.
    EXPECT_EQ(s.Strike(Anim::RightHit), Outcome::stuns) << "the final strike is not yet due";
    EXPECT_EQ(s.Strike(Anim::LeftHit), Outcome::stuns);
    EXPECT_EQ(s.behaviour->tapCount(), 2);
    // Nothing was read since the start, so this one check covers both swipes.
    EXPECT_EQ(s.Triggers(), "");
    EXPECT_EQ(s.Strike(Anim::TapHit), Outcome::stays);
    EXPECT_EQ(s.Strike(Anim::TapHit), Outcome::stays);
    EXPECT_TRUE(s.behaviour->activated());
    EXPECT_EQ(s.Strike(Anim::TapHit), Outcome::stuns);
    EXPECT_EQ(s.Strike(Anim::LeftHit), Outcome::stuns) << "Tap_Left takes a right strike";
    EXPECT_EQ(s.Strike(Anim::RightHit), Outcome::flies_left);
}

// The tap block's own animation decides when its arrow shows: the behaviour offers ChangeColor by name.
TEST(BlockTap, ItsArrowTakesItsRealColourOnlyWhenItsAnimationCallsChangeColor) {
    // The count is left to the seed, so the loop taps until the block reports itself activated
    // instead of a fixed number of times.
    TapScene s(Kind::Tap_right);
    while (!s.behaviour->activated()) s.Strike(Anim::TapHit);
    EXPECT_EQ(s.ArrowColor(), kArrowColor);
    // The fixture's animator has no controller and so no clip that could make this call; the test
    // makes it instead.
    EXPECT_TRUE(s.behaviour->call("ChangeColor"));
    EXPECT_EQ(s.ArrowColor(), TapScene::kRealColor);
}

TEST(BlockTwice, TakesTheFirstStrikeOfItsFirstWordThenItsFinalOne) {
    // A first word of Left calls for a right strike and Right for a left one. Twice_LeftRight thus
    // takes RightHit first, then LeftHit from the table, and flies right.
    const struct {
        Kind kind;
        Anim first, wrong_first;
    } cases[] = {{Kind::Twice_LeftRight, Anim::RightHit, Anim::LeftHit},
                 {Kind::Twice_LeftLeft, Anim::RightHit, Anim::LeftHit},
                 {Kind::Twice_RightLeft, Anim::LeftHit, Anim::RightHit},
                 {Kind::Twice_RightRight, Anim::LeftHit, Anim::RightHit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TwiceScene s(c.kind);
        EXPECT_EQ(s.Strike(c.wrong_first), Outcome::stuns);
        EXPECT_EQ(s.Strike(Anim::TapHit), Outcome::stuns);
        EXPECT_EQ(s.Triggers(), "");
        // Starts capturing only after the wrong strikes, so that whatever they log does not count
        // against the first correct one.
        platform::log::Capture log;
        EXPECT_EQ(s.Strike(c.first), Outcome::stays) << "the first strike moves nothing";
        EXPECT_TRUE(log.texts().empty()) << "only the final strike is judged and logged";
        EXPECT_EQ(s.Triggers(), "Next");
        EXPECT_TRUE(s.behaviour->activated());
        EXPECT_EQ(s.column->BlocksList.size(), static_cast<std::size_t>(s.column->FirstBlockAmount));
        const Anim final_strike = RowOf(c.kind).final_strike;
        // The opposite swipe; with the tap below it, both strikes that must not finish the block
        // are tried.
        const Anim other = final_strike == Anim::LeftHit ? Anim::RightHit : Anim::LeftHit;
        EXPECT_EQ(s.Strike(other), Outcome::stuns);
        EXPECT_EQ(s.Strike(Anim::TapHit), Outcome::stuns);
        EXPECT_EQ(s.Strike(final_strike), Flies(RowOf(c.kind).flies));
    }
}

TEST(BlockTwice, TheArrowTakesItsRealColourAQuarterSecondAfterTheFirstStrike) {
    TwiceScene s(Kind::Twice_LeftRight);
    // Calls CheckHit directly because Strike would let 0.1 s pass by itself and blur the timing
    // checked here.
    s.behaviour->CheckHit(Anim::RightHit);
    advance(s.scene, 0.2f);
    EXPECT_EQ(s.ArrowColor(), kArrowColor);
    // Only 0.05 s of the delay is left at this point, so a timer that ignored the time scale would
    // run out during the paused second. The last 0.1 s brings the scaled time to 0.3 s, past the
    // quarter second.
    s.scene.time().time_scale = 0;
    advance(s.scene, 1);
    EXPECT_EQ(s.ArrowColor(), kArrowColor) << "the delay waits while paused";
    s.scene.time().time_scale = 1;
    advance(s.scene, 0.1f);
    EXPECT_EQ(s.ArrowColor(), TwiceScene::kRealColor);
}

TEST(BlockTwice, ABlockRemovedBeforeItsColourComesLeavesNothingBehind) {
    TwiceScene s(Kind::Twice_RightLeft);
    s.behaviour->CheckHit(Anim::LeftHit);
    // Removed while the colour change is still pending; the half second that follows carries the
    // scene past the moment it was due.
    s.scene.remove(*s.block);
    advance(s.scene, 0.5f);
    EXPECT_EQ(s.scene.find_first<Block_Twice>(), nullptr);
}

TEST(BlockBlackout, AnyFirstStrikeLightsItWithoutStunThenOnlyItsFinalStrikeCounts) {
    for (Kind kind :
         {Kind::Blockout_left, Kind::Blackout_right, Kind::Blackout_ReverseLeft, Kind::Blackout_ReverseRight})
        for (Anim lighting : kBlockStrikes) {
            SCOPED_TRACE(::testing::Message()
                         << "kind " << static_cast<int>(kind) << ", lit by " << strike_name(lighting));
            BlackoutScene s(kind);
            EXPECT_EQ(s.ArrowColor(), kArrowColor) << "unlit";
            // The lighting strike may be the kind's own final strike, and even then the block must
            // stay.
            EXPECT_EQ(s.Strike(lighting), Outcome::stays);
            EXPECT_TRUE(s.behaviour->lit());
            EXPECT_EQ(s.ArrowColor(), BlackoutScene::kRealColor);
            for (Anim strike : kBlockStrikes)
                if (strike != RowOf(kind).final_strike) {
                    EXPECT_EQ(s.Strike(strike), Outcome::stuns);
                }
            EXPECT_EQ(s.Strike(RowOf(kind).final_strike), Flies(RowOf(kind).flies));
        }
}

TEST(MultiHitBlocks, ADeadCharactersWrongStrikeDoesNothing) {
    TapScene tap(Kind::Tap_Left);
    tap.character->PlayerDeath = true;
    EXPECT_EQ(tap.Strike(Anim::LeftHit), Outcome::stays);
    TwiceScene twice(Kind::Twice_LeftLeft);
    twice.character->PlayerDeath = true;
    EXPECT_EQ(twice.Strike(Anim::LeftHit), Outcome::stays);
    BlackoutScene blackout(Kind::Blockout_left);
    blackout.character->PlayerDeath = true;
    // Lights the block first, so that the left strike after it is judged as a wrong final strike
    // and not as the lighting one.
    blackout.Strike(Anim::TapHit);
    EXPECT_EQ(blackout.Strike(Anim::LeftHit), Outcome::stays);
    EXPECT_FALSE(tap.character->StunState || twice.character->StunState || blackout.character->StunState);
}

TEST(MultiHitBlocks, SetTintsTheBodyAndGetTypeGivesTheKind) {
    const platform::Color coral{1, 0.4f, 0.3f, 1};
    TapScene tap(Kind::Tap_reverseLeft);
    tap.behaviour->set(coral);
    EXPECT_EQ(tap.block->child(0)->get<platform::SpriteRenderer>()->color, coral);
    // The arrow has its own sprite below the body, so tinting the body must leave it alone.
    EXPECT_EQ(tap.ArrowColor(), kArrowColor);
    EXPECT_EQ(tap.behaviour->getType(), Kind::Tap_reverseLeft);
    TwiceScene twice(Kind::Twice_RightRight);
    twice.behaviour->set(coral);
    EXPECT_EQ(twice.block->child(0)->get<platform::SpriteRenderer>()->color, coral);
    EXPECT_EQ(twice.behaviour->getType(), Kind::Twice_RightRight);
    BlackoutScene blackout(Kind::Blackout_ReverseRight);
    blackout.behaviour->set(coral);
    EXPECT_EQ(blackout.block->child(0)->get<platform::SpriteRenderer>()->color, coral);
    EXPECT_EQ(blackout.behaviour->getType(), Kind::Blackout_ReverseRight);
}

}  // namespace
}  // namespace blocks_test
