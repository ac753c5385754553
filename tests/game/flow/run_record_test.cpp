// The last ten scores and the deepest run of each level, as the store keeps them.

#include "game/flow/run_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace {

using Level = Save_system::DifficultyLevel;

// The store behind the gateway that every reader and writer goes through.
struct Stored {
    Stored() { save = &scene.create("save").add<Save_system>(); }
    // The instance is static and outlives the scene, so it is cleared here, before the members go,
    // and the next test does not start with a handle from this one.
    ~Stored() { Save_system::instance.reset(); }
    // Declared before the scene, which is given its address: members are destroyed in reverse
    // order, so the store outlives the scene.
    platform::PrefStore prefs;
    platform::Scene scene{platform::SceneSettings{.prefs = &prefs}};
    Save_system* save = nullptr;
};

// Reading stops at the first entry that is not a plain non-negative int, so "120,x,7" gives 120
// and drops the sound 7 as well. A sign, a space, an empty entry or a number too large for int all
// count as damage. A list longer than ten is cut without a warning.
TEST(RunRecord, ReadsTheStoredHistoryAndKeepsWhatCameBeforeADamagedEntry) {
    const struct {
        const char* stored;
        std::vector<int> scores;
        bool warned;
    } cases[] = {
        {"", {}, false},
        {"120", {120}, false},
        {"120,0,7", {120, 0, 7}, false},
        {"120,x,7", {120}, true},
        {"120,,7", {120}, true},
        {"-5,3", {}, true},
        {"12 ,3", {}, true},
        {"99999999999,1", {}, true},
        {"1,2,3,4,5,6,7,8,9,10,11,12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Stored s;
        platform::PrefStore& prefs = s.prefs;
        Save_system& save = *s.save;
        prefs.set_string("ScoreHistory_Hard", c.stored);
        platform::log::Capture log;
        EXPECT_EQ(run_record::LoadHistory(save, Level::Hard), c.scores);
        EXPECT_EQ(log.lines().size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(log.lines()[0].level, platform::log::Level::warning);
        }
        platform::log::Capture quiet;
        run_record::LoadHistory(save, Level::Hard, false);
        EXPECT_TRUE(quiet.lines().empty()) << "the dump reads without a warning";
    }
}

TEST(RunRecord, PutsEachFinishedRunFirstKeepsTenAndTheDeepestDepthPerLevel) {
    Stored s;
    platform::PrefStore& prefs = s.prefs;
    Save_system& save = *s.save;
    // The depths run 1, 2, 3, 4, 0 and repeat, so the deepest is 4 while the last run reaches only
    // 2. Scores 100 and 200 are the two that fall off the end of ten.
    for (int run = 1; run <= 12; ++run) run_record::Record(save, Level::Normal, run * 100, run % 5);
    EXPECT_EQ(run_record::LoadHistory(save, Level::Normal),
              (std::vector<int>{1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300}));
    EXPECT_EQ(prefs.get_string("ScoreHistory_Normal"), "1200,1100,1000,900,800,700,600,500,400,300");
    EXPECT_EQ(run_record::LoadBestDepth(save, Level::Normal), 4) << "a shallower run keeps the deeper depth";
    EXPECT_TRUE(run_record::LoadHistory(save, Level::Easy).empty()) << "each level its own";
    EXPECT_EQ(run_record::LoadBestDepth(save, Level::Easy), 0);

    // A damaged history loses only its damaged tail; a damaged depth reads as none.
    prefs.set_string("ScoreHistory_Easy", "50,oops");
    // Taken as no depth, -3 counts as 0, so the run's depth of 2 becomes the best.
    prefs.set_int("BestBlocks_Easy", -3);
    run_record::Record(save, Level::Easy, 70, 2);
    EXPECT_EQ(prefs.get_string("ScoreHistory_Easy"), "70,50");
    EXPECT_EQ(run_record::LoadBestDepth(save, Level::Easy), 2);
}

}  // namespace
