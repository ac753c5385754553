// Frames of any length leave a run consistent: a stall (a closed laptop lid, a debugger) or a burst of
// tiny frames never lets the character or a block pass through the column, and never costs a heart by
// itself; the same touches give the same run at every common display rate.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/blocks/block_controller.h"
#include "game/character/charactor_control.h"
#include "game/live_object.h"
#include "game/scoring/score_controller.h"
#include "game_run.h"

namespace {

using scene_testing::GameRun;

// What must hold after any frame: the character above the top standing block, and the standing blocks
// one above the other at the column's spacing. Empty when it holds.
std::string column_problem(const GameRun& run) {
    const BlockController& column = *run.parts.column;
    const auto first = static_cast<std::size_t>(run.parts.score->BlockCount);
    std::vector<float> heights;
    for (std::size_t i = first; i < column.BlocksList.size(); ++i)
        if (const platform::Object* block = liveObject(column.BlocksList[i]))
            heights.push_back(block->position().y);
    if (heights.empty()) return {};  // the menu, before the run's column is built
    for (std::size_t i = 1; i < heights.size(); ++i) {
        if (std::abs(heights[i - 1] - heights[i] - column.BlockSpace) > 0.01f)
            return "standing blocks " + std::to_string(i - 1) + " and " + std::to_string(i) + " are " +
                   std::to_string(heights[i - 1] - heights[i]) + " apart";
    }
    const float feet = run.parts.character->getPosition().y;
    if (feet < heights.front() - 0.01f)
        return "the character is at " + std::to_string(feet) + ", below the top block at " +
               std::to_string(heights.front());
    return {};
}

struct StallCase {
    const char* name;
    float seconds;
    int frames;  // in a row, every kEvery frames of play
};

TEST(FrameTime, StallsAndTinyFramesMidRunLeaveTheRunConsistentAndCostNoHeart) {
    constexpr int kEvery = 37;  // frames of play between stalls: prime, so stalls land in every phase
    const StallCase cases[] = {
        {"frames of no time", 0, 5},
        {"frames of a millisecond", 0.001f, 50},
        {"half-minute stalls", 30, 1},
        {"hour-long stalls", 3600, 1},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The hardest level: its spike is the quickest to reach a character a stall has left standing.
        GameRun run("press Btn_Play\nbot 30\n", {.stored = {{"DIFFICULTY", 3}}});
        int frames = 0, stalls = 0;
        while (run.step()) {
            ASSERT_EQ(column_problem(run), "") << "after frame " << frames;
            if (++frames % kEvery != 0) continue;
            const int hearts = run.parts.character->Heart;
            for (int i = 0; i < c.frames; ++i) {
                run.scene().step(c.seconds);
                ASSERT_EQ(column_problem(run), "") << "after a stall at frame " << frames;
            }
            EXPECT_EQ(run.parts.character->Heart, hearts) << "a stall at frame " << frames << " cost a heart";
            ++stalls;
        }
        EXPECT_GT(stalls, 10);
        EXPECT_FALSE(run.parts.character->PlayerDeath);
        ASSERT_FALSE(run.lines().empty());
        EXPECT_NE(run.lines().back().find("\"ended\":\"blocks\""), std::string::npos) << run.lines().back();
        EXPECT_EQ(run.parts.score->BlockCount, 30);
    }
}

// The continuous readings of a dump, compared with a tolerance; the rest must be equal.
void expect_same_run(const nlohmann::json& expected, nlohmann::json actual, const std::string& rate) {
    for (const char* key : {"playerY", "spikeY"}) {
        EXPECT_NEAR(actual[key].get<double>(), expected[key].get<double>(), 0.05) << key << " at " << rate;
        actual[key] = expected[key];
    }
    actual["frame"] = expected["frame"];
    EXPECT_EQ(actual, expected) << "at " << rate;
}

struct Played {
    std::vector<std::string> events;  // every trace line but the dump
    nlohmann::json dump;
    int knocked_out = 0;
};

// One game at a time: its behaviours publish themselves as the only instances while it lives.
Played play(const std::string& script, double dt) {
    GameRun run(script, {.dt = dt});
    run.run_to_end();
    Played out;
    for (const std::string& line : run.lines())
        if (!line.starts_with("dump: ")) out.events.push_back(line);
    if (!run.dumps().empty()) out.dump = run.dumps().back();
    out.knocked_out = run.parts.score->BlockCount;
    return out;
}

TEST(FrameTime, TheSameTouchesGiveTheSameRunAt60To144FramesPerSecond) {
    // Strikes both ways, a wrong one, a tap, and pauses that span the strike delay and the stun.
    const std::string script =
        "press Btn_Play\nwait 1\nswipe left\nwait 0.6\nswipe right\nwait 0.6\nswipe left\nwait 0.6\ntap 540 "
        "960\nwait 1.2\n"
        "swipe right\nwait 0.6\nswipe right\nwait 0.6\nswipe left\nwait 2\ndump\n";
    const Played reference = play(script, 1.0 / 60);
    ASSERT_FALSE(reference.dump.is_null());
    EXPECT_GT(reference.knocked_out, 2) << "the touches have to strike for this to show anything";
    for (const int rate : {90, 120, 144}) {
        const std::string name = std::to_string(rate) + " fps";
        const Played run = play(script, 1.0 / rate);
        EXPECT_EQ(run.events, reference.events) << name;
        ASSERT_FALSE(run.dump.is_null());
        expect_same_run(reference.dump, run.dump, name);
    }
}

}  // namespace
