// The items and the adverts in the real game through the script runner: purchases at every balance and
// limit, the potion, a boost run, double score, the interstitial's play counts and the rewarded card's
// every way.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/blocks/block_display.h"
#include "game/live_object.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/local_ads.h"
#include "platform/ui/ui_rect.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;

// Stored under DIFFICULTY before the runs that use kToTheResult, whose timing depends on that
// level.
constexpr int kImpossible = 3;
// The idle spike on the hardest level kills within a minute; then the result's controls show.
constexpr const char* kToTheResult = "press Btn_Play\nbot 5\nwait 50\nwait 3\n";

// `kind` is an index into the dump's shop array, in the order the first test checks: 0 Potion, 1
// ScoreBooster, 2 BoostStarter, 3 Revive. The dump must already hold a "shop" array, since
// indexing a const JSON value does not create what is absent.
nlohmann::json row(const nlohmann::json& dump, int kind) {
    return dump["shop"][static_cast<std::size_t>(kind)];
}

TEST(ItemsScenario, TheShopSellsBelowTheLimitToWhoeverHasTheCoins) {
    // Five dumps: the shop as opened, after the potion, after the first revive, after the second
    // press on the revive, and after closing. The 160 coins are used up exactly: 160 - 40 = 120,
    // then 120 - 120 = 0.
    GameRun run(
        "press Btn_Shop\ndump\npress Buy_Potion\ndump\npress Buy_Revive\ndump\npress Buy_Revive\ndump\n"
        "press Btn_ShopClose\ndump\n",
        {.stored = {{"coin", 160}, {"Potion", 4}, {"Revive", 0}}});
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[0]["screen"], "shop");
    std::vector<std::string> keys;
    for (const auto& r : dumps[0]["shop"]) keys.push_back(r["item"]);
    EXPECT_EQ(keys, (std::vector<std::string>{"Potion", "ScoreBooster", "BoostStarter", "Revive"}));
    // Compares the whole object, so a field added to a shop row or renamed there fails here too.
    EXPECT_EQ(row(dumps[0], 0),
              (nlohmann::json{{"item", "Potion"}, {"owned", 4}, {"limit", 5}, {"price", 40}, {"buy", true}}));

    // The last potion below the limit: 40 coins, the button off.
    EXPECT_EQ(row(dumps[1], 0)["owned"], 5);
    // The 120 coins left would pay for another potion at 40, so it is the limit of 5 that turns
    // the button off.
    EXPECT_EQ(row(dumps[1], 0)["buy"], false);
    EXPECT_EQ(dumps[1]["coins"], 120);
    EXPECT_EQ(dumps[1]["prefs"]["Potion"], 5);
    EXPECT_EQ(dumps[1]["gm"]["HealthPotion"], 5);
    // A revive for 120 leaves none to buy another: the button stays live, nothing changes.
    EXPECT_EQ(dumps[2]["coins"], 0);
    EXPECT_EQ(row(dumps[2], 3)["owned"], 1);
    EXPECT_EQ(dumps[3]["coins"], 0);
    EXPECT_EQ(row(dumps[3], 3)["owned"], 1);
    // With no coins and one revive owned the row still says it can be bought: the flag follows the
    // limit, not the balance.
    EXPECT_EQ(row(dumps[3], 3)["buy"], true);
    EXPECT_EQ(dumps[3]["prefs"]["Revive"], 1);
    EXPECT_EQ(dumps[4]["screen"], "menu");
}

TEST(ItemsScenario, AnOwnedCountAboveTheLimitCannotBeBoughtPast) {
    // Coins are plentiful here, so the closed button can only come from the owned count. The
    // stored 9 is also expected to show as it is, not cut down to the limit.
    GameRun run("press Btn_Shop\ndump\n", {.stored = {{"coin", 1000}, {"BoostStarter", 9}}});
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(row(dumps[0], 2)["owned"], 9);
    EXPECT_EQ(row(dumps[0], 2)["buy"], false);
    const auto& controls = dumps[0]["controls"];
    EXPECT_EQ(std::count(controls.begin(), controls.end(), "Buy_BoostStarter"), 0);
}

// Runs the script up to the frame count, then keeps going after `act`.
void run_with(GameRun& run, std::uint64_t frames, const std::function<void()>& act) {
    // The frame count is tested before stepping, so no extra frame runs once it is reached. A
    // script that ends sooner also ends the loop, and `act` is still called.
    while (run.runner().frames_run() < frames && run.step()) {
    }
    // Called between two frames, so whatever the script dumps afterwards includes its effect.
    act();
    run.run_to_end();
}

// One game at a time: the game's published instances belong to the first scene made.
TEST(ItemsScenario, APotionBelowFullHeartsGivesOneBack) {
    // Hurt once after landing, as the spike would.
    GameRun run("press Btn_Play\nframes 40\ndump\npress Potion\ndump\nwait 1.5\n",
                {.stored = {{"Potion", 2}}});
    // Stops after the landing but ahead of the script's first dump, which is why that dump already
    // shows two hearts. Stopping later would let the dump record full hearts.
    while (run.runner().frames_run() < 41 && run.step()) {
    }
    run.parts.character->Charactor_Hurt();
    // Where the effect is while it lasts, in the character's space.
    std::vector<platform::Vec3> burst;
    // The effect is looked up afresh after each frame because it removes itself; a pointer kept
    // from an earlier frame could dangle. Each frame in which it exists adds one position.
    while (run.step())
        if (const platform::Object* effect = run.parts.character->object().find_child("HealthBurst"))
            burst.push_back(effect->local_position());
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["hearts"], 2);
    EXPECT_EQ(dumps[1]["hearts"], 3);
    EXPECT_EQ(dumps[1]["prefs"]["Potion"], 1);
    EXPECT_EQ(run.count("sound: DrinkPotion pitch=1 muted=0"), 1);
    const auto& controls = dumps[1]["controls"];
    EXPECT_EQ(std::count(controls.begin(), controls.end(), "Potion"), 0) << "hidden again at full hearts";
    // Must come before front(), which is undefined on an empty vector.
    ASSERT_FALSE(burst.empty());
    // The first position recorded, so where the effect starts: 2.4 - 1.8 = 0.6, give or take 0.05.
    EXPECT_NEAR(burst.front().y, 2.4f - 1.8f, 0.05f) << "1.8 below the template's own height";
    // There is one entry per frame, so the size is the effect's lifetime in frames.
    EXPECT_LT(burst.size(), 70u) << "the effect removes itself within a second";
    EXPECT_EQ(run.parts.character->object().find_child("HealthBurst"), nullptr);
}

TEST(ItemsScenario, APotionAtFullHeartsIsSpentForNothing) {
    // The control is hidden at full hearts; a call that still comes spends the potion and nothing else.
    GameRun run("press Btn_Play\nframes 40\ndump\n", {.stored = {{"Potion", 2}}});
    // Calls the method directly, since there is no control to press at full hearts. Frame 41 is
    // ahead of the dump, so the dump shows the potion spent, 2 down to 1, and the hearts unchanged
    // at 3.
    run_with(run, 41, [&] { run.parts.character->Charactor_Health(); });
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["hearts"], 3);
    EXPECT_EQ(dumps[0]["prefs"]["Potion"], 1);
    EXPECT_EQ(run.count("sound: DrinkPotion pitch=1 muted=0"), 0);
    EXPECT_EQ(run.parts.character->object().find_child("HealthBurst"), nullptr);
}

TEST(ItemsScenario, ABoostRunSlidesItsBlocksAlternatingSidesAtDoubleSpeedThenHandsStrikesBack) {
    GameRun run("press Btn_Play\nframes 40\npress Booster\ndump\nframes 600\ndump\n",
                {.stored = {{"BoostStarter", 2}}});
    CharactorControl& hero = *run.parts.character;
    BlockController& column = *run.parts.column;
    // Both bounds are set before the first step, so they are in place when the script presses
    // Booster. The checks below expect the run to clear 11 blocks.
    hero.MinBoost = 10;
    hero.MaxBoost = 11;
    // Which way each block went, in the order they went.
    std::vector<int> sides;
    // A block that has slid out stays out over several frames; remembering it here makes it count
    // once. The stored pointers are only compared, not followed, so a block may be destroyed
    // meanwhile.
    std::set<const platform::Object*> seen;
    float fastest = 0;
    bool struck_during = false;
    while (run.step()) {
        fastest = std::max(fastest, run.scene().time().time_scale);
        // Sampled after every frame, because the two dumps alone would miss strikes that open
        // briefly in the middle of the run.
        if (hero.Boosting && hero.CanAttack) struck_during = true;
        for (const auto& block : column.BlocksList) {
            const platform::Object* o = liveObject(block);
            if (!o || seen.count(o)) continue;
            // Measured from the column's own position, so the sign gives the side wherever the
            // column stands. More than one unit out counts as gone: -1.2 records -1, while 0.4 is
            // looked at again next frame.
            const float x = o->position().x - column.object().position().x;
            if (std::abs(x) > 1) {
                seen.insert(o);
                sides.push_back(x < 0 ? -1 : 1);
            }
        }
    }
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["boosting"], true);
    EXPECT_EQ(dumps[0]["timeScale"], 2);
    EXPECT_EQ(dumps[0]["prefs"]["BoostStarter"], 1);
    EXPECT_EQ(fastest, 2);
    EXPECT_FALSE(struck_during) << "strikes stay shut during the run";
    ASSERT_EQ(sides.size(), 11u);
    // The first block goes left and the sides then alternate: index 0 gives -1, index 1 gives 1,
    // and the eleventh, index 10, gives -1 again.
    for (std::size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(sides[i], i % 2 == 0 ? -1 : 1) << i;
    EXPECT_EQ(dumps[1]["blockCount"], 11);
    EXPECT_EQ(dumps[1]["boosting"], false);
    EXPECT_EQ(dumps[1]["timeScale"], 1);
    EXPECT_EQ(dumps[1]["canAttack"], true);
}

TEST(ItemsScenario, ABoostEndingAsThePauseDialogOpensLeavesTheGameStoppedBehindIt) {
    // The boost's last step falls in the frame the dialog opens: it must not set the game running again.
    for (const char* pause : {"focus out", "press Btn_Pause"}) {
        SCOPED_TRACE(pause);
        GameRun run(std::string("press Btn_Play\nframes 30\npress Booster\nframes 386\n") + pause +
                        "\nframes 3\ndump\nwait 120\ndump\n",
                    {.stored = {{"BoostStarter", 1}}});
        run.run_to_end();
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u);
        for (const nlohmann::json& dump : dumps) {
            EXPECT_EQ(dump["screen"], "paused");
            EXPECT_EQ(dump["timeScale"], 0);
            EXPECT_EQ(dump["boosting"], false);
            EXPECT_EQ(dump["hearts"], 3);
        }
        EXPECT_EQ(dumps[0]["spikeY"], dumps[1]["spikeY"]) << "the spike stands still while paused";
    }
}

TEST(ItemsScenario, ARestartEndsTheBoostRoutineSoALaterBoostRunsAlone) {
    // A boost cut short by a restart, then a fresh one: one slide per step, never two routines' worth.
    GameRun run(
        "press Btn_Play\nframes 40\npress Booster\nframes 20\npress Btn_Pause\npress Btn_Restart\n"
        "press Booster\nframes 40\ndump\nframes 300\ndump\n",
        {.stored = {{"BoostStarter", 2}}});
    run.parts.character->MinBoost = 8;
    run.parts.character->MaxBoost = 9;
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // 40 frames at double speed are 1.33 scaled seconds: five steps of 0.3 s, the first at once, and
    // every other one finds the character dropping to the next block.
    EXPECT_EQ(dumps[0]["blockCount"], 3);
    EXPECT_EQ(dumps[1]["boosting"], false);
    EXPECT_EQ(dumps[1]["timeScale"], 1);
}

TEST(ItemsScenario, StartingABoostClearsTheKnivesInFlightSoItCostsNoHeart) {
    // A knife comes after a few blocks; the boost starts while it flies, and the boost has no answer to it.
    GameRun run("press Btn_Play\nbot 10\nframes 30\ndump\npress Booster\nframes 2\ndump\nframes 200\ndump\n",
                {.stored = {{"BoostStarter", 1}}});
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    ASSERT_FALSE(dumps[0]["knives"].empty()) << "a knife is in flight when the boost starts";
    EXPECT_TRUE(dumps[1]["knives"].empty());
    EXPECT_EQ(dumps[2]["hearts"], dumps[0]["hearts"]);
}

// The score of the first three blocks, with the booster used just before them or not.
nlohmann::json three_blocks(bool boosted) {
    // The two scripts differ only in the step before the bot, where the plain run passes two
    // frames in place of the press. The first dump follows the third block and the second comes
    // four seconds later, past the three seconds of double score.
    GameRun run(std::string("press Btn_Play\nframes 40\n") + (boosted ? "press Cookies\n" : "frames 2\n") +
                    "bot 3\ndump\nwait 4\ndump\n",
                {.stored = {{"ScoreBooster", 1}}});
    // The field is in minutes: 0.05 x 60 = 3 seconds. It has to be set before the run, as the
    // script presses the booster during it.
    run.parts.score->DoubleTime = 0.05f;  // three seconds
    run.run_to_end();
    return run.dumps();
}

TEST(ItemsScenario, DoubleScoreDoublesAStrikesPointsAndEndsAfterItsTime) {
    const nlohmann::json plain = three_blocks(false), doubled = three_blocks(true);
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(doubled.size(), 2u);
    EXPECT_EQ(doubled[0]["doubleScore"]["multiplier"], 2);
    EXPECT_GT(doubled[0]["doubleScore"]["fill"].get<float>(), 0.5f);
    // The scores can be compared only if both runs cleared the same number of blocks.
    EXPECT_EQ(doubled[0]["blockCount"], plain[0]["blockCount"]);
    EXPECT_EQ(doubled[0]["score"].get<int>(), 2 * plain[0]["score"].get<int>());
    EXPECT_EQ(doubled[0]["prefs"]["ScoreBooster"], 0);
    // A null fill means there is no running timer to show, which is different from a fill of zero.
    EXPECT_EQ(doubled[1]["doubleScore"], (nlohmann::json{{"multiplier", 1}, {"fill", nullptr}}));
    EXPECT_EQ(plain[0]["doubleScore"]["multiplier"], 1);
}

// Every result dialog left through the single coins; the interstitial closed when it shows.
std::string results(int count, const std::set<int>& interstitials) {
    std::string script;
    for (int i = 1; i <= count; ++i) {
        script += kToTheResult;
        // The dump is taken one frame after leaving the result and before any advert is closed, so
        // it shows the advert where there is one and the menu otherwise.
        script += "press Btn_MainMenu\nframes 1\ndump\n";
        // The advert has to be closed before the next round can press Btn_Play from the menu, so
        // the set must name the very results at which one shows.
        if (interstitials.count(i)) script += "wait 2.1\npress Btn_AdClose\nframes 1\n";
    }
    return script;
}

TEST(ItemsScenario, TheInterstitialShowsAtTheFourthAndNinthResultOnTheWayOutWithTheSingleCoins) {
    // All nine results happen in one run, so the play count carries over from one to the next.
    GameRun run(results(9, {4, 9}), {.stored = {{"DIFFICULTY", kImpossible}}});
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        // `i` counts from zero, so 3 is the fourth result and 8 the ninth.
        const bool shows = i == 3 || i == 8;
        EXPECT_EQ(dumps[static_cast<std::size_t>(i)]["ads"]["interstitial"]["showing"], shows)
            << "result " << i + 1;
        EXPECT_EQ(dumps[static_cast<std::size_t>(i)]["screen"], shows ? "advert" : "menu")
            << "result " << i + 1;
    }
    EXPECT_EQ(run.count("log: HandleAdClosed event received"), 2);
}

platform::LocalAds& local_ads(GameRun& run) {
    // Dereferences local() directly, so the run must be using the local adverts. Use the reference
    // only while the run is alive.
    return *run.scene().system<platform::AdService>().local();
}

TEST(ItemsScenario, TheRewardedCardDoublesTheCoinsOnceAndOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        float load_delay;
        bool fill;
        const char* after;  // once Btn_DoubleMoney is pressed
        bool doubled;
        const char* screen;  // at the end
    };
    const Case cases[] = {
        {"watched to the end", 0.5f, true, "wait 5.1\ndump\npress Btn_AdClose\nframes 1\n", true, "menu"},
        {"closed early", 0.5f, true, "wait 2\ndump\npress Btn_AdClose\nframes 1\nwait 6\n", false, "result"},
        {"still loading", 600, true, "wait 6\ndump\n", false, "result"},
        {"never loaded", 0.5f, false, "wait 6\ndump\n", false, "result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run(std::string(kToTheResult) + "dump\npress Btn_DoubleMoney\n" + c.after + "dump\n",
                    {.stored = {{"DIFFICULTY", kImpossible}, {"coin", 10}, {"USER_LOGIN", 4}}});
        local_ads(run).config() = {c.load_delay, c.fill};
        run.run_to_end();
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 3u);
        const int earned =
            static_cast<int>(std::ceil(0.015f * static_cast<float>(dumps[0]["score"].get<int>())));
        ASSERT_GT(earned, 0);
        EXPECT_EQ(dumps[0]["ads"]["rewarded"]["loaded"], c.fill && c.load_delay < 1);
        EXPECT_EQ(dumps[2]["coins"], c.doubled ? 10 + 2 * earned : 10);
        EXPECT_EQ(dumps[2]["screen"], c.screen);
        EXPECT_EQ(dumps[2]["ads"]["getDoubleCoin"], c.doubled);
        if (!c.doubled) {
            EXPECT_EQ(dumps[2]["controls"],
                      (nlohmann::json{"Btn_DoubleMoney", "Btn_MainMenu", "Btn_Retry", "Btn_Challenge"}))
                << "the dialog stays open with both controls";
        }
        EXPECT_EQ(dumps[2]["ads"]["interstitial"]["showing"], false);
    }
}

}  // namespace

namespace {

TEST(ItemsScenario, TheCatalogueListsEveryKindSimpleOnesFirstWithLiveSpecimens) {
    GameRun run(
        "dump\npress Btn_Catalogue\nframes 2\ndump\nwait 1\ndump\npress Btn_CatalogueClose\npress "
        "Btn_Catalogue\n"
        "dump\n");
    std::vector<float> arrows;  // a rotating specimen's arrows, frame by frame
    while (run.step()) {
        for (platform::Behaviour* b : run.scene().behaviours()) {
            const auto* row = dynamic_cast<const BlockDisplay*>(b);
            platform::Object* pair = row ? row->specimen() : nullptr;
            platform::Object* specimen = pair && pair->child_count() > 0 ? pair->child(0) : nullptr;
            IBlock* block = specimen ? specimen->get<IBlock>() : nullptr;
            if (block && block->getType() == IBlock::BlockType::Rotate_right) {
                // Body, its arrow window, the arrows.
                arrows.push_back(specimen->child(0)->child(0)->child(0)->local_position().x);
                break;
            }
        }
    }
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_TRUE(dumps[0]["catalogue"].empty()) << "built the first time it is shown";
    EXPECT_EQ(dumps[1]["screen"], "catalogue");
    const nlohmann::json& rows = dumps[1]["catalogue"];
    // One row a family's pair, both directions shown.
    ASSERT_EQ(rows.size(), 10u);
    std::set<std::string> kinds;
    for (const auto& r : rows) {
        ASSERT_EQ(r["kinds"].size(), 2u) << r;
        EXPECT_EQ(r["kind"], r["kinds"][0]);
        for (const auto& k : r["kinds"]) kinds.insert(k.get<std::string>());
    }
    EXPECT_EQ(kinds.size(), 20u) << "every kind once";
    EXPECT_EQ(rows[0]["kinds"], nlohmann::json::array({"Normal_right", "Normal_Left"}));
    EXPECT_EQ(rows[0]["name"], "Normal");
    EXPECT_EQ(rows[1]["name"], "Reverse");
    EXPECT_EQ(rows[9]["name"], "Twice turning");
    EXPECT_EQ(dumps[3]["catalogue"], rows) << "shown again, nothing is rebuilt";
    EXPECT_EQ(dumps[3]["screen"], "catalogue");

    ASSERT_GT(arrows.size(), 30u);
    EXPECT_NE(arrows.front(), arrows.back()) << "a rotating specimen's arrows scroll";

    // The rows stand one under the other, none over another.
    std::vector<platform::Rect> rects;
    for (platform::Behaviour* b : run.scene().behaviours())
        if (const auto* row = dynamic_cast<const BlockDisplay*>(b))
            rects.push_back(row->object().get<platform::UiRect>()->screen_rect());
    ASSERT_EQ(rects.size(), 10u);
    for (std::size_t i = 1; i < rects.size(); ++i) EXPECT_LE(rects[i].max.y, rects[i - 1].min.y) << i;
}

}  // namespace

namespace {

// Sets an environment variable for as long as it lives.
class ScopedEnv {
  public:
    // Overwrites a value already set. Only the pointer is kept for the destructor, so the name
    // must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~ScopedEnv() { ::unsetenv(name_); }
    // A copy would unset the variable when it died, while the original still needed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
};

TEST(ItemsScenario, TheAdvertSettingsComeFromTheEnvironment) {
    {
        // Declared before the run, so the variable is set when the game is built and, as locals
        // are destroyed in reverse order, is removed only after the run is gone. The braces keep
        // each setting out of the next block.
        ScopedEnv never("BLOCKFALL_AD_FILL", "no");
        GameRun run("wait 5\ndump\n");
        run.run_to_end();
        ASSERT_EQ(run.dumps().size(), 1u);
        EXPECT_EQ(run.dumps()[0]["ads"]["rewarded"]["loaded"], false);
        EXPECT_EQ(run.dumps()[0]["ads"]["interstitial"]["loaded"], false);
    }
    {
        ScopedEnv slow("BLOCKFALL_AD_LOAD_DELAY", "2");
        // The dumps fall on either side of the two-second delay: at about 1.5 seconds nothing is
        // loaded, at about 2.5 the rewarded advert is.
        GameRun run("wait 1.5\ndump\nwait 1\ndump\n");
        run.run_to_end();
        ASSERT_EQ(run.dumps().size(), 2u);
        EXPECT_EQ(run.dumps()[0]["ads"]["rewarded"]["loaded"], false);
        EXPECT_EQ(run.dumps()[1]["ads"]["rewarded"]["loaded"], true);
    }
    {
        ScopedEnv bad("BLOCKFALL_AD_LOAD_DELAY", "soon");
        GameRun run("wait 1\ndump\n");
        run.run_to_end();
        EXPECT_EQ(
            run.count("warning: BLOCKFALL_AD_LOAD_DELAY='soon' is not a number of seconds from 0 to 600; "
                      "the default is kept"),
            1);
        // Loaded after one second, which shows that the unreadable value left a working default
        // delay of less than that.
        EXPECT_EQ(run.dumps()[0]["ads"]["rewarded"]["loaded"], true);
    }
}

}  // namespace
