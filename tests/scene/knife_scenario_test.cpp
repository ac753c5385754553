// Knives in the real game, played through the script runner: armed by the blocks knocked out, warned,
// launched, and destroyed by the strike on their mark for 2 points, or, struck wrong, flying on to hurt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;
using scene_testing::RunSettings;

// Each test in which a knife is struck replays this exact script with the seed the search found,
// then adds its own swipe. If a test opened differently, the knife the search saw might not be the
// one in play.
constexpr const char* kToTheKnife = "press Btn_Play\nbot 10\nwait 1.2\ndump\n";

// The defaults are what a failed search hands back.
struct KnifeSeed {
    std::uint64_t seed = 0;
    std::string arrow;  // "UP" or "DOWN"
};

// A seed whose tenth block launches a knife that is in flight, and the combo lapsed, 1.2 s later.
KnifeSeed SeedWithAKnifeInFlight() {
    // Each seed plays the opening from scratch and the first fit wins, so the same game always
    // gives the same seed.
    for (std::uint64_t seed = 1; seed < 60; ++seed) {
        GameRun probe(kToTheKnife, {.seed = seed});
        probe.run_to_end();
        const nlohmann::json dump = probe.dumps().at(0);
        // One knife makes knives[0] the one to strike. A combo of 0 lets the tests expect exactly
        // 1 after a right strike, and three hearts let them expect 2 after a hurt.
        if (dump["knives"].size() == 1 && dump["combo"] == 0 && dump["hearts"] == 3)
            return {seed, dump["knives"][0]["arrow"].get<std::string>()};
    }
    // ADD_FAILURE marks the test failed but carries on, because the fatal macros cannot be used in
    // a function that returns a value.
    ADD_FAILURE() << "no seed brings a knife in flight after ten blocks";
    return {};
}

// Gives the first line at or after `from` that starts with the prefix, or lines.size() when there
// is none. A search that starts at lines.size() gives it back again, so in a chain of searches a
// miss carries through to the last result.
std::size_t Find(const std::vector<std::string>& lines, const std::string& prefix, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return lines.size();
}

TEST(KnifeScenario, AKnifeIsArmedWarnedLaunchedAndDestroyedByTheStrikeOnItsMarkForTwoPoints) {
    const KnifeSeed knife = SeedWithAKnifeInFlight();
    const std::string swipe = knife.arrow == "UP" ? "swipe up\n" : "swipe down\n";
    GameRun run(std::string(kToTheKnife) + swipe + "wait 0.5\ndump\n", {.seed = knife.seed});
    run.run_to_end();
    const std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);

    const nlohmann::json& flying = dumps[0]["knives"][0];
    const std::string side = flying["side"];
    // The knife must still be on the side it came from: x below 0 for the left, above 0 for the
    // right.
    EXPECT_TRUE(side == "left" ? flying["x"].get<float>() < 0 : flying["x"].get<float>() > 0) << flying;
    EXPECT_GT(flying["y"].get<float>(), dumps[0]["playerY"].get<float>() - 2) << "it came in high";

    const std::vector<std::string> lines = run.lines();
    // Each search starts where the one before it ended, so the events must come in this order. One
    // check on the last index covers all four.
    const std::size_t edges = Find(lines, side == "left" ? "log: BEINGLEFT : (" : "log: EndRight : (");
    const std::size_t warn = Find(lines, "sound: Warn_Knife ", edges);
    const std::size_t whoosh = Find(lines, "sound: Whoose ", warn);
    const std::size_t hit = Find(lines, "sound: KnifeHit ", whoosh);
    ASSERT_LT(hit, lines.size()) << "the road: edges, warning, launch, the strike";
    EXPECT_EQ(run.count("log: Hit Player"), 0);

    EXPECT_TRUE(dumps[1]["knives"].empty());
    EXPECT_EQ(dumps[1]["score"].get<int>(), dumps[0]["score"].get<int>() + 2);
    EXPECT_EQ(dumps[1]["combo"], 1);
    EXPECT_EQ(dumps[1]["hearts"], 3);
    EXPECT_EQ(dumps[1]["blockCount"], dumps[0]["blockCount"]) << "the block under the character stays";
    EXPECT_FALSE(dumps[1]["stunned"].get<bool>());
}

TEST(KnifeScenario, AStrikeAgainstTheMarkStunsAndTheKnifeFliesOnToHurt) {
    const KnifeSeed knife = SeedWithAKnifeInFlight();
    const std::string swipe = knife.arrow == "UP" ? "swipe down\n" : "swipe up\n";
    // Three dumps: before the swipe, ten frames after it while the stun holds and the knife still
    // flies, and three seconds later when it has hit.
    GameRun run(std::string(kToTheKnife) + swipe + "frames 10\ndump\nwait 3\ndump\n", {.seed = knife.seed});
    run.run_to_end();
    const std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(dumps[1]["stunned"].get<bool>());
    EXPECT_EQ(dumps[1]["knives"].size(), 1u) << "still flying";
    EXPECT_EQ(dumps[1]["score"], dumps[0]["score"]);
    EXPECT_TRUE(dumps[2]["knives"].empty());
    EXPECT_EQ(dumps[2]["hearts"], 2);
    EXPECT_EQ(run.count("log: Hit Player"), 1);
    EXPECT_EQ(run.count("sound: Ouch! pitch=1 muted=0"), 1);
    EXPECT_EQ(dumps[2]["score"], dumps[0]["score"]) << "a knife that hits scores nothing";
}

// The dump's top block: its kind, a tap block's count, a twice or blackout block's first strike.
TEST(KnifeScenario, TheDumpShowsTheTopBlocksState) {
    GameRun run("press Btn_Play\nframes 3\ndump\n", {.stored = {{"DIFFICULTY", 3}}});
    run.run_to_end();
    const nlohmann::json dump = run.dumps().at(0);
    const nlohmann::json& top = dump["top"];
    EXPECT_EQ(top["kind"], dump["column"][0]);
    const std::string kind = top["kind"];
    // Comparing two booleans checks both ways: a tap block must show a count, and no other kind
    // may.
    EXPECT_EQ(top["taps"].is_number(), kind.rfind("Tap_", 0) == 0) << top;
    const bool two_phase = kind.rfind("Twice_", 0) == 0 || kind.rfind("Bl", 0) == 0;
    EXPECT_EQ(top["first"].is_boolean(), two_phase) << top;
    // Read only for two-phase kinds, since get<bool>() throws on a value that is not a boolean.
    if (two_phase) {
        EXPECT_FALSE(top["first"].get<bool>());
    }
    EXPECT_TRUE(dump["knives"].is_array());
}

// A flawless player loses nothing to the knives: each one in reach is struck with its mark's swipe.
TEST(KnifeScenario, TheBotDestroysTheKnivesOnEveryLevelWithoutAWrongStrike) {
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        GameRun run("press Btn_Play\nbot 60\ndump\n", {.stored = {{"DIFFICULTY", level}}});
        run.run_to_end();
        const int launched = run.count("sound: Whoose pitch=1 muted=0");
        // Without enough launches the checks below could pass with hardly a knife in play.
        EXPECT_GE(launched, 6);
        EXPECT_EQ(run.count("log: Hit Player"), 0);
        EXPECT_EQ(run.count("sound: Stun pitch=1 muted=0"), 0);
        // With 6 launches, 5 hits are enough.
        EXPECT_GE(run.count("sound: KnifeHit pitch=1 muted=0"), launched - 1)
            << "every knife but one still coming when the bot stops";
    }
}

}  // namespace
