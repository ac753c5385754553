// Strikes played through the script runner's touches on the real game: the road of one right strike
// from the swipe to the landing on the next block, and a wrong strike's stun.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/blocks/block_kinds.h"
#include "game/blocks/final_strike.h"
#include "harness/dump.h"
#include "platform/object.h"
#include "scene/column_setup.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;
using scene_testing::RunSettings;
using Kind = IBlock::BlockType;

constexpr double kFrame = 1.0 / 60.0;

using Strike = CharactorControl::Charactor_anim;

// A seed whose column starts with blocks of these kinds, so the scenario does not rest on one draw.
RunSettings with_first_blocks(const std::function<bool(const std::vector<Kind>&)>& wanted,
                              RunSettings settings = {}) {
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        settings.seed = seed;
        GameRun probe("press Btn_Play\n", settings);
        probe.run_to_end();
        std::vector<Kind> kinds;
        for (const auto& block : probe.parts.column->BlocksList)
            kinds.push_back(block->get<IBlock>()->getType());
        if (wanted(kinds)) return settings;
    }
    ADD_FAILURE() << "no seed starts the column as wanted";
    return settings;
}

// Index of the first line after `from` that equals `line`; the line count when there is none.
std::size_t find_line(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return lines.size();
}

TEST(StrikeScenario, ALeftSwipeOnANormalRightBlockFliesItRightAndLandsTheCharacterOnTheNext) {
    GameRun run("press Btn_Play\nframes 28\nswipe left\nframes 90\n",
                with_first_blocks([](const std::vector<Kind>& k) { return k[0] == Kind::Normal_right; }));
    for (int i = 0; i < 30; ++i) run.step();
    CharactorControl& character = *run.parts.character;
    const BlockController& column = *run.parts.column;
    ASSERT_TRUE(character.onGround);
    platform::Handle<platform::Object> struck = column.BlocksList[0];
    const platform::Object* next = column.BlocksList[1].get();
    ASSERT_EQ(character.ActiveBlock.get(), struck.get());
    const float struck_y = struck->position().y;
    const float feet = character.getPosition().y;
    const float bottom = column.BlocksList.back()->position().y;
    const Kind next_kind = next->get<IBlock>()->getType();

    // Frame by frame from the swipe's first touch: where the block is while it exists.
    struct Sample {
        double t;
        float x;
    };
    std::vector<Sample> flight;
    double struck_at = -1, removed_at = -1, landed_at = -1;
    int seen_gone_in_place = 0;
    double t = 0;
    while (run.step()) {
        t += kFrame;
        if (struck_at < 0 && !character.CanAttack) struck_at = t;  // the strike started in this frame
        if (struck && !struck->removal_pending()) {
            flight.push_back({t, struck->position().x});
            // Once slid out the block is gone from the column, though it has not moved yet.
            if (run.parts.score->BlockCount == 1 && flight.back().x == 0) {
                EXPECT_EQ(harness::dump_state(run.scene())["column"][0], harness::block_type_name(next_kind));
                ++seen_gone_in_place;
            }
        } else if (removed_at < 0) {
            removed_at = t;
        }
        if (landed_at < 0 && character.ActiveBlock.get() == next) landed_at = t;
    }

    const std::vector<std::string> lines = run.lines();
    const std::size_t swipe = find_line(lines, "log: Swipe Left");
    const std::size_t begin = find_line(lines, "sound: BeginHit pitch=1 muted=0");
    const std::size_t impact = find_line(lines, "log: LeftHit", begin);
    const std::size_t hit = find_line(lines, "sound: BlockHit pitch=1 muted=0", impact);
    ASSERT_LT(hit, lines.size()) << "the road: BeginHit, the impact, BlockHit";
    EXPECT_LT(begin, swipe) << "the strike starts inside the gesture";
    EXPECT_LT(impact, hit);
    EXPECT_EQ(run.count("sound: Stun pitch=1 muted=0"), 0);

    // Out to the right: 15 units in 0.7 s of scaled time, starting within about 0.1 s of the swipe.
    std::size_t first_move = 0;
    while (first_move < flight.size() && flight[first_move].x == 0) ++first_move;
    ASSERT_LT(first_move, flight.size()) << "the block never moved";
    ASSERT_GT(struck_at, 0);
    EXPECT_EQ(seen_gone_in_place, 1) << "the frame of the slide, before the flight's first move";
    EXPECT_LE(flight[first_move].t - struck_at, 0.15) << "the impact comes early in the strike";
    for (std::size_t i = first_move + 1; i < flight.size(); ++i) EXPECT_GT(flight[i].x, flight[i - 1].x);
    EXPECT_GT(flight.back().x, 14.0f);
    EXPECT_LE(flight.back().x, 15.0f);
    const double flew = removed_at - flight[first_move].t + kFrame;
    EXPECT_NEAR(flew, 0.7, 2 * kFrame);

    // A new block at the bottom, the character on the next one, the block counted and scored.
    ASSERT_EQ(column.BlocksList.size(), static_cast<std::size_t>(scene::kFirstBlocks + 1));
    EXPECT_FLOAT_EQ(column.BlocksList.back()->position().y, bottom - scene::kBlockSize.y);
    EXPECT_GT(landed_at, 0) << "the character never landed on the next block";
    EXPECT_TRUE(character.onGround);
    EXPECT_NEAR(character.getPosition().y, feet - (struck_y - next->position().y), 1e-3f);
    EXPECT_EQ(run.parts.score->BlockCount, 1);
    EXPECT_EQ(run.parts.score->Score, 1);
}

TEST(StrikeScenario, AWrongStrikeStunsForASecondCancelsTheComboAndVibratesWhenAllowed) {
    for (int vibrate : {1, 0}) {
        SCOPED_TRACE("vibrate " + std::to_string(vibrate));
        // The second block must take a left swipe too, so the right one is wrong; both single-hit kinds,
        // which judge every strike by its final one.
        const RunSettings settings = with_first_blocks(
            [](const std::vector<Kind>& k) {
                auto single = [](Kind kind) { return single_hit(block_kind(kind)->family); };
                return single(k[0]) && single(k[1]) && final_strike(k[0]) == Strike::LeftHit &&
                       final_strike(k[1]) == Strike::LeftHit;
            },
            {.stored = {{"vibrate", vibrate}}});
        GameRun run(
            "press Btn_Play\nframes 28\nswipe left\nframes 30\ndump\nswipe right\nframes 10\ndump\nwait "
            "1\ndump\n",
            settings);
        run.run_to_end();
        const std::vector<nlohmann::json> dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 3u);
        EXPECT_EQ(dumps[0]["combo"], 1) << "the first strike started a chain";
        EXPECT_EQ(dumps[0]["onGround"], true);

        EXPECT_EQ(dumps[1]["stunned"], true);
        EXPECT_EQ(dumps[1]["canAttack"], false);
        EXPECT_EQ(dumps[1]["combo"], 0);
        EXPECT_EQ(dumps[1]["column"], dumps[0]["column"]) << "a wrong strike leaves the block";
        EXPECT_EQ(dumps[1]["score"], dumps[0]["score"]);

        EXPECT_EQ(dumps[2]["stunned"], false) << "a stun lasts one second";
        EXPECT_EQ(dumps[2]["canAttack"], true);

        const std::vector<std::string> lines = run.lines();
        const std::size_t right = find_line(lines, "log: Swipe Right");
        const std::size_t stun = find_line(lines, "sound: Stun pitch=1 muted=0", right);
        EXPECT_LT(stun, lines.size());
        EXPECT_EQ(run.count("sound: Stun pitch=1 muted=0"), 1);
        EXPECT_EQ(run.count("vibrate"), vibrate);
        EXPECT_LT(find_line(lines, "log: RightHit", right), stun)
            << "stunned by the impact, not by the swipe";
    }
}

// Left standing, the character is caught by the spike three times: two hurts and a death.
TEST(StrikeScenario, TheSpikeCatchesAnIdleCharacterThreeTimes) {
    GameRun run("press Btn_Play\nwait 60\ndump\n", {.stored = {{"DIFFICULTY", 3}}});
    run.run_to_end();
    const nlohmann::json dump = run.dumps().at(0);
    EXPECT_EQ(dump["hearts"], 0);
    EXPECT_EQ(dump["playerDeath"], true);
    EXPECT_EQ(dump["spikeMove"], false) << "the spike stops at the death";
    EXPECT_EQ(run.count("sound: Ouch! pitch=1 muted=0"), 2);
    EXPECT_EQ(run.count("sound: Mullet die pitch=1 muted=0"), 1);
    EXPECT_EQ(dump["column"].size(), static_cast<std::size_t>(scene::kFirstBlocks)) << "no block was struck";
}

}  // namespace
