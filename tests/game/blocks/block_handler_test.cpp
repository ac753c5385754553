/*
 * Strikes single blocks and checks whether each flies out, stuns the character or does nothing,
 * then follows the scrolling arrows of the rotating kinds. The strike tests set up a column, a
 * character and one block standing outside the column; a helper performs the strike, lets a moment
 * pass and turns the changes it sees into one outcome to compare with the strike table. A stun
 * must run out before the next strike, or a new one could not be told from the old. The arrow
 * tests need neither column nor character and step a bare scene.
 */
#include "game/blocks/block_handler.h"

#include <gtest/gtest.h>

#include <set>

#include "block_fixture.h"
#include "game/blocks/final_strike.h"
#include "game/character/charactor_control.h"
#include "platform/log.h"
#include "strike_table.h"
#include "tests/platform/scene_fixture.h"

namespace blocks_test {
namespace {

using platform::testing::advance;

// No test expects the last value; it gives a strike that wrongly does both things its own name in
// the failure message.
enum class Outcome { flies_left, flies_right, stuns, nothing, stuns_and_slides };

const char* Name(Outcome o) {
    switch (o) {
        case Outcome::flies_left:
            return "flies left";
        case Outcome::flies_right:
            return "flies right";
        case Outcome::stuns:
            return "stuns";
        case Outcome::nothing:
            return "nothing";
        case Outcome::stuns_and_slides:
            return "stuns and slides";
    }
    return "?";
}

// By number these are the normal, reverse and rotating kinds. The tap, twice and blackout kinds
// lie in the gap from 4 to 7 and above 11, and this handler stuns on every strike against them.
bool HandledHere(Kind kind) {
    const int v = static_cast<int>(kind);
    return v <= 3 || (v >= 8 && v <= 11);
}

// A column to slide into, a character to stun, and one block on its own.
struct StrikeScene : ColumnScene {
    CharactorControl* character = nullptr;
    platform::Object* block = nullptr;

    // The column is set up first so that a slide has somewhere to add its new block. The struck
    // block stands at the origin, outside the list, which lets any sideways move show as a
    // non-zero x. The closing frame lets the new objects start before they are struck.
    explicit StrikeScene(Kind kind, std::uint64_t seed = 1) : ColumnScene(seed) {
        column->EasyBlock = {KindOnlyTemplate("new")};
        column->FirstSetup();
        character = &scene.create("Player").add<CharactorControl>();
        block = &scene.instantiate(HandlerTemplate("struck", kind), platform::Vec3{});
        scene.step(platform::testing::kFrame);
    }

    // Valid while the block exists, which ends 0.7 s after an accepted strike.
    Block_Handler& handler() const { return *block->get<Block_Handler>(); }

    // A stun is only seen when the character was not stunned already.
    Outcome Strike(Anim strike) {
        EXPECT_FALSE(character->StunState) << "let the last stun end first";
        const std::size_t blocks_before = column->BlocksList.size();
        handler().CheckHit(strike);
        // Read straight after the strike, before time passes and the stun begins to run down.
        const bool stunned = character->StunState;
        // Long enough for a flying block to move about two units, and far short of its removal, so
        // the block can still be read.
        advance(scene, 0.1f);
        const float x = block->position().x;
        // Both signs are required: the column grew by one block and the struck one left the middle
        // line.
        const bool slid = column->BlocksList.size() == blocks_before + 1 && x != 0;
        if (stunned) return slid ? Outcome::stuns_and_slides : Outcome::stuns;
        if (!slid) return Outcome::nothing;
        return x < 0 ? Outcome::flies_left : Outcome::flies_right;
    }

    void LetStunEnd() { advance(scene, character->StunTime + 0.1f); }
};

TEST(BlockHandler, EachKindTakesItsFinalStrikeAndStunsOnAnyOther) {
    // Each pair of kind and strike gets a fresh scene, since a stun or a flight would spoil the
    // next strike.
    for (const FinalStrikeRow& row : kFinalStrikes)
        for (Anim strike : kBlockStrikes) {
            Outcome expected = Outcome::stuns;  // kinds of other behaviours accept nothing here
            if (HandledHere(row.kind) && strike == row.final_strike)
                expected = row.flies == Dir::left ? Outcome::flies_left : Outcome::flies_right;
            StrikeScene s(row.kind);
            const Outcome got = s.Strike(strike);
            EXPECT_EQ(got, expected) << "kind " << static_cast<int>(row.kind) << ", " << strike_name(strike)
                                     << ": got " << Name(got) << ", expected " << Name(expected);
        }
}

TEST(BlockHandler, AWrongStrikeOnADeadCharacterDoesNothing) {
    StrikeScene s(Kind::Normal_Left);
    s.character->PlayerDeath = true;
    EXPECT_EQ(s.Strike(Anim::LeftHit), Outcome::nothing);
    // No wait is needed between the two strikes because the first one left no stun behind.
    EXPECT_EQ(s.Strike(Anim::TapHit), Outcome::nothing);
    EXPECT_FALSE(s.character->StunState);
}

TEST(BlockHandler, AWrongStrikeLeavesTheBlockToBeStruckAgain) {
    StrikeScene s(Kind::Reverse_Left);
    EXPECT_EQ(s.Strike(Anim::RightHit), Outcome::stuns);
    s.LetStunEnd();
    EXPECT_EQ(s.Strike(Anim::TapHit), Outcome::stuns);
    s.LetStunEnd();
    // The strike that fits a reversed block sends it the opposite way: a left hit makes it fly
    // right.
    EXPECT_EQ(s.Strike(Anim::LeftHit), Outcome::flies_right);
}

TEST(BlockHandler, EveryStrikeIsLoggedOnceByName) {
    StrikeScene s(Kind::Normal_Left);
    // Begins after the scene is built, so messages from the setup are not among the lines.
    platform::log::Capture log;
    s.handler().CheckHit(Anim::LeftHit);  // rejected
    s.handler().CheckHit(Anim::RightHit);
    int left = 0, right = 0;
    for (const std::string& line : log.texts()) {
        // The comparison adds 1 or 0, and the whole line must equal the strike's name.
        left += line == "LeftHit";
        right += line == "RightHit";
    }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST(BlockHandler, SetTintsTheBodyAndNothingElse) {
    StrikeScene s(Kind::Normal_right);
    const platform::Color coral{1, 0.4f, 0.3f, 1};
    s.handler().set(coral);
    platform::Object& body = *s.block->child(0);
    EXPECT_EQ(body.get<platform::SpriteRenderer>()->color, coral);
    // The arrows hang below the body, so this also shows that the tint is not passed on to
    // children.
    EXPECT_EQ(body.child(0)->get<platform::SpriteRenderer>()->color, kArrowColor);
}

// The arrows of every rotating kind scroll one way at 0.02 units per physics tick and wrap across
// the 4.4-unit range, whichever side they start on.
TEST(BlockHandler, RotatingArrowsScrollAcrossAndWrapWhicheverWayTheyStart) {
    constexpr float kStep = 1.0f / 64;  // exact in binary, and shorter than a tick: at most one tick a frame
    std::set<bool> starts_seen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed)
        for (Kind kind :
             {Kind::Rotate_left, Kind::Rotate_right, Kind::Rotate_ReverseLeft, Kind::Rotate_ReverseRight}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", kind " << static_cast<int>(kind));
            // The seed decides the starting side, which is why several are tried.
            platform::Scene scene{platform::SceneSettings{seed}};
            platform::Object& block = scene.instantiate(HandlerTemplate("spinner", kind), platform::Vec3{});
            platform::Object& arrows = *block.child(0)->child(0);
            scene.step(kStep);  // the start hook; no tick yet
            const bool from_right = arrows.local_position().x > 0;
            starts_seen.insert(from_right);
            ASSERT_FLOAT_EQ(arrows.local_position().x, from_right ? 2.2f : -2.2f);

            int ticks = 0, wrap_tick = -1;
            float previous = arrows.local_position().x;
            // Crossing 4.4 units at 0.02 a tick takes 220 ticks; the cap of 230 ends the loop soon
            // after if the arrows never wrap.
            while (ticks < 230 && wrap_tick < 0) {
                scene.step(kStep);
                const float x = arrows.local_position().x;
                // A frame without a physics tick leaves the arrows in place and is skipped, so
                // ticks are counted and not frames.
                if (x == previous) continue;
                ++ticks;
                // A move against the scroll direction can only be the wrap, and it must land
                // exactly on the starting side.
                if (from_right ? x > previous : x < previous) {
                    wrap_tick = ticks;
                    EXPECT_FLOAT_EQ(x, from_right ? 2.2f : -2.2f);
                } else {
                    ASSERT_NEAR(previous - x, from_right ? 0.02f : -0.02f, 1e-4f) << "tick " << ticks;
                }
                previous = x;
            }
            // One tick either way of 220 allows for rounding in the summed steps.
            EXPECT_GE(wrap_tick, 219);
            EXPECT_LE(wrap_tick, 221);
            EXPECT_FLOAT_EQ(arrows.local_position().y, 0.1f);
            EXPECT_FLOAT_EQ(arrows.local_position().z, -0.2f);
        }
    // If all seeds started on one side, half of the direction checks above would never have run.
    EXPECT_EQ(starts_seen.size(), 2u) << "both starting sides should come up across these seeds";
}

TEST(BlockHandler, RotatingBlocksTakeTheirKindsStrikeWhicheverWayTheArrowsRun) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        StrikeScene s(Kind::Rotate_left, seed);
        EXPECT_EQ(s.Strike(Anim::LeftHit), Outcome::stuns);
        s.LetStunEnd();
        // The accepted strike and the way the block flies depend on the kind, not on the side the
        // arrows came from.
        EXPECT_EQ(s.Strike(Anim::RightHit), Outcome::flies_left);
    }
}

TEST(BlockHandler, ArrowsOfOtherKindsStayPut) {
    platform::Scene scene;
    platform::Object& block =
        scene.instantiate(HandlerTemplate("still", Kind::Normal_Left), platform::Vec3{});
    advance(scene, 1.0f);
    // The place given by the template is kept in full, so neither the start nor a second of ticks
    // moves them.
    EXPECT_EQ(block.child(0)->child(0)->local_position(), (platform::Vec3{0.3f, 0.1f, -0.2f}));
}

}  // namespace
}  // namespace blocks_test
