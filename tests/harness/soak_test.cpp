// The soak plays whole runs back to back and says so when a run leaves anything behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;

TEST(Soak, PlaysEveryRunToTheMenuWithFlatFigures) {
    // The script's order fixes the output's end: the soak prints its figures, then the dump prints
    // the state, so they are the last two lines.
    GameRun run("soak 12 2\ndump\n");
    run.run_to_end();
    const std::vector<std::string> lines = run.lines();
    // Stops here on a shorter output, since the unsigned size() - 2 would wrap round.
    ASSERT_GE(lines.size(), 2u);
    const std::string& soak = lines[lines.size() - 2];
    ASSERT_TRUE(soak.starts_with("soak: ")) << soak;
    // Skips the six characters of "soak: ", leaving bare JSON; the dump's prefix is as long.
    const nlohmann::json figures = nlohmann::json::parse(soak.substr(6));
    EXPECT_EQ(figures["runs"], 12);
    EXPECT_EQ(figures["first"]["objects"], figures["last"]["objects"]);
    EXPECT_EQ(figures["last"]["routines"], 0);
    EXPECT_EQ(figures["last"]["delayedCalls"], 0);
    const std::string& dump = lines.back();
    ASSERT_TRUE(dump.starts_with("dump: ")) << dump;
    const nlohmann::json state = nlohmann::json::parse(dump.substr(6));
    EXPECT_EQ(state["screen"], "menu");
}

TEST(Soak, SaysWhenARunLeavesAnObjectBehind) {
    GameRun run("soak 12 2\n");
    int frame = 0;
    // Adds an object at frames 50, 100, 150 and so on, so the count keeps climbing from run to
    // run.
    while (run.step())
        if (++frame % 50 == 0) run.scene().create("Left behind");
    // Must hold before the next line reads the message through it.
    ASSERT_TRUE(run.runner().error());
    EXPECT_NE(run.runner().error()->message.find("soak: memory grew"), std::string::npos)
        << run.runner().error()->message;
    bool logged = false;
    for (const std::string& line : run.lines()) logged |= line.starts_with("error: soak: ");
    EXPECT_TRUE(logged);
}

}  // namespace
