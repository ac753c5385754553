// Played through the runner: "Play again" from the result, the runs each level remembers, the best-run
// marker and its celebration, and the two comfort settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/flow/play_again.h"
#include "platform/animation/animator.h"
#include "platform/camera.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "scene/art/block_art.h"
#include "scene/art/marker_art.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;
using scene_testing::RunSettings;

// A first run of eight blocks on the hardest level that ends on the result, its count-up done. The seed
// was picked so that the spike, not a knife, ends it, about forty-six seconds in.
constexpr const char* kToTheResult = "press Btn_Play\nbot 8\nwait 62\n";
// Difficulty 3 is the level the dumps call "Impossible"; its history is kept under the key "3" and
// its best under BestBlocks_Impossible. Tests that need more stored values copy this and append to
// the copy.
const RunSettings kHard{.seed = 5, .stored = {{"DIFFICULTY", 3}}};

// Keeps the order of the remaining lines, so two traces can be compared line for line. Searching
// back from position 0 can match only at the start, so a line with "dump: " further in is kept.
std::vector<std::string> without_dumps(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind("dump: ", 0) != 0) out.push_back(line);
    return out;
}

// The three dumps are taken on the open result, one frame after the tap, and after the next run's
// first strike. Coins are compared across all three, so a credit that is missing, doubled or late
// shows up.
TEST(PlayAgain, OneTapFromTheResultToTheNextRunsFirstStrikeCreditingTheCoinsOnce) {
    // The run starts on the frame after the tap.
    GameRun run(std::string(kToTheResult) + "dump\npress Btn_Retry\nframes 1\ndump\nbot 1\ndump\n", kHard);
    run.run_to_end();
    const std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    const nlohmann::json& result = dumps[0];
    ASSERT_EQ(result["screen"], "result");
    EXPECT_EQ(result["controls"],
              (nlohmann::json{"Btn_DoubleMoney", "Btn_MainMenu", "Btn_Retry", "Btn_Challenge"}));
    // The third entry of the dumped result is the run's coins as text, hence the conversion before
    // adding.
    const int earned = std::stoi(result["result"][2].get<std::string>());
    // With nothing earned, crediting once, twice or not at all would give the same total and the
    // coin checks below would prove nothing.
    ASSERT_GT(earned, 0);

    const nlohmann::json& again = dumps[1];
    EXPECT_EQ(again["screen"], "run") << "straight into the run, no menu between";
    // With 250 coins held and 12 earned, the next run must open on 262.
    EXPECT_EQ(again["coins"], result["coins"].get<int>() + earned);
    EXPECT_EQ(again["gm"]["Coin"], again["coins"]);
    EXPECT_EQ(again["blockCount"], 0);
    EXPECT_EQ(again["hearts"], 3);
    EXPECT_EQ(again["difficulty"], "Impossible");
    EXPECT_EQ(again["prefs"]["USER_LOGIN"], result["prefs"]["USER_LOGIN"]) << "no new play counted";
    EXPECT_EQ(dumps[2]["blockCount"], 1) << "the next run's first strike knocks a block out";
    EXPECT_EQ(dumps[2]["coins"], again["coins"]) << "credited once";
    // The count covers the whole script, so the presses of Btn_Play and Btn_Retry together must
    // leave exactly one such line.
    EXPECT_EQ(run.count("sound: ButtonClick pitch=1 muted=0"), 1);
}

// On a play whose way out to the menu shows the interstitial, "Play again" shows none.
TEST(PlayAgain, NoAdvertStandsBetweenTheResultAndTheNextRun) {
    // The menu row shows that an advert really is due on this play. Without it, the retry row
    // could pass merely because no advert was due.
    const struct {
        const char* way_out;
        bool advert;
        const char* screen;
    } cases[] = {{"Btn_MainMenu", true, "advert"}, {"Btn_Retry", false, "run"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way_out);
        RunSettings settings = kHard;
        settings.stored.push_back({"USER_LOGIN", 4});  // this result is the fifth play
        GameRun run(std::string(kToTheResult) + "press " + c.way_out + "\nframes 1\ndump\n", settings);
        run.run_to_end();
        const nlohmann::json dump = run.dumps().at(0);
        EXPECT_EQ(dump["ads"]["interstitial"]["showing"], c.advert);
        EXPECT_EQ(dump["screen"], c.screen);
        EXPECT_EQ(dump["prefs"]["USER_LOGIN"], 5);
    }
}

// The first dump follows the press with no frames asked for between, so it sees the result closed
// before the next run is awaited. The three frames after the focus is lost give the run time to
// start, and its clock must still be at full speed.
TEST(PlayAgain, TheTapClosesTheResultAndTheAppGoingAwayThenPausesNothingUnderTheNextRun) {
    GameRun run(std::string(kToTheResult) + "press Btn_Retry\ndump\nfocus out\nframes 3\ndump\n", kHard);
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["result"], nullptr) << "closed at the tap";
    EXPECT_EQ(dumps[1]["screen"], "run");
    EXPECT_EQ(dumps[1]["timeScale"], 1);
}

// Calls Press() directly instead of going through the script, so that two presses can fall between
// the same two frames, which the script's taps would not show.
TEST(PlayAgain, ASecondTapBeforeTheRunStartsCreditsNothingMore) {
    GameRun run(std::string(kToTheResult) + "frames 10\n", kHard);
    run.run_to_end();
    TotalScore_Dialog& result = *run.parts.flow.result;
    ASSERT_TRUE(result.object().active_in_scene());
    const int before = run.parts.flow.manager->Coin;
    PlayAgain& again = *run.scene().find_first<PlayAgain>();
    // Both presses come before any step, while the dialog's closing and the next run's start may
    // still be pending. The three steps after them let the run begin, and the third press then
    // meets a closed dialog.
    again.Press();
    again.Press();
    for (int f = 0; f < 3; ++f) run.scene().step(1.0f / 60);
    again.Press();  // the dialog has gone
    run.scene().step(1.0f / 60);
    // Three presses may add blockCoin() only once: from 100 coins with 12 earned the total is 112,
    // not 124 or 136. The amount is read after the dialog has closed, so it has to outlast the
    // closing.
    EXPECT_EQ(run.parts.flow.manager->Coin, before + result.blockCoin());
    EXPECT_FALSE(result.object().active_in_scene());
}

// Three runs are played in one session with different numbers of strikes asked of the bot, with a
// dump on each result and a last one on the menu.
TEST(RunHistory, EachFinishedRunOfALevelIsRememberedNewestFirstWithItsDepth) {
    std::string script = kToTheResult;
    script += "dump\npress Btn_Retry\nbot 3\nwait 62\ndump\npress Btn_Retry\nbot 12\nwait 62\ndump\n";
    script += "press Btn_MainMenu\ndump\n";
    GameRun run(script, kHard);
    run.run_to_end();
    const std::vector<nlohmann::json> dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 4u);
    std::vector<int> scores, depths;
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(dumps[i]["screen"], "result") << i;
        // Inserting at the front turns the order of play into newest first, as the history is
        // stored: scores 40, 15 and 60 end as 60, 15, 40. The depths stay in play order, since
        // only their maximum is used.
        scores.insert(scores.begin(), dumps[i]["score"].get<int>());
        depths.push_back(dumps[i]["blockCount"].get<int>());
        EXPECT_EQ(dumps[i]["history"]["3"].size(), i + 1);
    }
    const nlohmann::json& menu = dumps[3];
    EXPECT_EQ(menu["history"]["3"], nlohmann::json(scores));
    EXPECT_EQ(menu["history"]["0"], nlohmann::json::array()) << "the other levels keep their own";
    EXPECT_EQ(menu["prefs"]["BestBlocks_Impossible"], *std::max_element(depths.begin(), depths.end()));
    const platform::Object* plate = run.parts.flow.manager->MainMenu.front()->find_child("MenuHistoryPlate");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->active_in_scene());
    const platform::Object* label = plate->find_child("MenuHistory");
    ASSERT_NE(label, nullptr);
    const std::string text = label->get<platform::UiText>()->text;
    // Only the start of the label is compared, with two spaces between scores: 60 then 15 must
    // begin "LAST RUNS 60  15". What follows the second score is left open.
    EXPECT_EQ(text.rfind("LAST RUNS " + std::to_string(scores[0]) + "  " + std::to_string(scores[1]), 0), 0u)
        << text;
}

TEST(RunHistory, TheMenuShowsNoPlateForScoresBeforeTheLevelHasAny) {
    GameRun run("frames 2\n", kHard);
    run.run_to_end();
    const platform::Object* plate = run.parts.flow.manager->MainMenu.front()->find_child("MenuHistoryPlate");
    // The plate has to exist and be switched off; a renamed or missing plate fails here and does
    // not pass as hidden.
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->active_self());
}

// The stored best is 6 and the script asks for 7 and then 5 strikes, so the run goes past the best
// and on. It is stepped frame by frame because the badge is gone again by the end.
TEST(BestRunMarker, StandsAtTheBestDepthBesideTheColumnAndPassingItIsCelebratedOnce) {
    for (bool left_handed : {false, true}) {
        SCOPED_TRACE(left_handed ? "left-handed" : "right-handed");
        GameRun run(
            "press Btn_Play\nframes 5\nbot 7\nframes 5\nbot 5\n",
            {.seed = 1,
             .stored = {
                 {"DIFFICULTY", 3}, {"BestBlocks_Impossible", 6}, {"LeftHanded", left_handed ? 1 : 0}}});
        BestRunMarker& marker = *run.parts.best_run;
        bool badge_seen = false;
        int frame = 0;
        while (run.step()) {
            ++frame;
            const int count = run.parts.score->BlockCount;
            if (frame == 8) {
                const platform::Object& pennant = *marker.Marker;
                ASSERT_TRUE(pennant.active_in_scene());
                // The column runs downwards from zero, so a best of 6 puts the pennant six block
                // heights below it.
                EXPECT_FLOAT_EQ(pennant.position().y, -6 * scene::kBlockSize.y);
                EXPECT_EQ(pennant.position().x > 0, left_handed) << "on the side away from the combo";
                // Taking half the marker's width from its distance to the centre gives its inner
                // edge, which must not come inside half a block. With a block 2 wide and a marker
                // 1 wide, the centre must be at least 1.5 out.
                EXPECT_GE(std::abs(pennant.position().x) - scene::kMarkerSize.x / 2, scene::kBlockSize.x / 2)
                    << "beside the column, not over it";
                EXPECT_EQ(pennant.get<platform::SpriteRenderer>()->flip_x, left_handed);
            }
            // Drawing level with the best is not passing it: at 6 blocks the badge must still be
            // hidden, and only from 7 may it show.
            if (count <= 6) {
                EXPECT_FALSE(marker.badgeShown()) << "frame " << frame;
            }
            badge_seen = badge_seen || marker.badgeShown();
        }
        EXPECT_TRUE(badge_seen);
        EXPECT_EQ(run.count("sound: BestRun pitch=1 muted=0"), 1);
        EXPECT_FALSE(marker.badgeShown()) << "the badge goes after a moment";
    }
}

// With no best stored, even the first block goes deeper than anything recorded, yet that must not
// count as beating a best.
TEST(BestRunMarker, AFirstRunShowsNoMarkerAndNothingToCelebrate) {
    GameRun run("press Btn_Play\nbot 30\n", {.stored = {{"DIFFICULTY", 3}}});
    run.run_to_end();
    EXPECT_FALSE(run.parts.best_run->Marker->active_in_scene());
    EXPECT_EQ(run.count("sound: BestRun pitch=1 muted=0"), 0);
}

TEST(BestRunMarker, FitsBesideTheColumnOnEveryScreenInBothLayouts) {
    // Width to height runs from 3:4, the widest, through 9:16 and 9:19.5 to 9:21, the narrowest.
    const struct { int width, height; } screens[] = {{1080, 1920}, {1080, 2340}, {1080, 2520}, {1536, 2048}};
    for (const auto& s : screens)
        for (bool left_handed : {false, true}) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) +
                         (left_handed ? " left" : ""));
            GameRun run("press Btn_Play\nframes 2\n",
                        {.width = s.width,
                         .height = s.height,
                         .stored = {{"BestBlocks_Easy", 3}, {"LeftHanded", left_handed ? 1 : 0}}});
            run.run_to_end();
            const platform::Object& pennant = *run.parts.best_run->Marker;
            const platform::Camera& camera = *platform::Camera::main_camera(run.scene());
            const platform::Vec3 p = pennant.position();
            // Both edges are projected, not just the centre, because a pennant centred on the
            // screen could still be cut off at the side.
            const float left = camera.world_to_screen({p.x - scene::kMarkerSize.x / 2, p.y, 0}).x;
            const float right = camera.world_to_screen({p.x + scene::kMarkerSize.x / 2, p.y, 0}).x;
            EXPECT_GE(left, 0);
            EXPECT_LE(right, static_cast<float>(s.width));
        }
}

TEST(ComfortScenario, BothSwitchesAreStoredAndHoldOnTheNextLaunch) {
    // Declared outside the block so that the dump outlives the first game, which must be gone
    // before the second is built.
    nlohmann::json paused;
    {
        GameRun first(
            "press Btn_Play\nframes 10\npress Btn_Pause\npress LeftHanded\npress ReduceMotion\ndump\n");
        first.run_to_end();
        paused = first.dumps().at(0);
    }
    EXPECT_EQ(paused["prefs"]["LeftHanded"], 1);
    EXPECT_EQ(paused["prefs"]["ReduceMotion"], 1);
    EXPECT_TRUE(paused["leftHanded"].get<bool>());
    EXPECT_TRUE(paused["reduceMotion"].get<bool>());

    // The second launch is handed the values the first was seen to store. Its first dump comes
    // before any press, so the settings must have been read at the start.
    GameRun second("frames 2\ndump\npress Btn_Play\nframes 5\npress Btn_Pause\ndump\n",
                   {.stored = {{"LeftHanded", 1}, {"ReduceMotion", 1}}});
    second.run_to_end();
    const std::vector<nlohmann::json> dumps = second.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumps[0]["leftHanded"].get<bool>());
    EXPECT_TRUE(dumps[0]["reduceMotion"].get<bool>());
    EXPECT_TRUE(
        second.parts.flow.options->object().find_child("LeftHanded")->get<platform::Switch>()->is_on());
    const platform::Object* pause = second.parts.flow.manager->Cookies->parent()->find_child("Btn_Pause");
    // 540 is the middle of a screen 1080 wide.
    EXPECT_LT(pause->get<platform::UiRect>()->screen_rect().centre().x, 540)
        << "the pause control on the left";
}

TEST(ComfortScenario, ReducedMotionStillsTheShakeAndTheComboBounceButKeepsTheNumber) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "full motion");
        GameRun run("press Btn_Play\nbot 6\n", {.stored = {{"ReduceMotion", reduce ? 1 : 0}}});
        const platform::Object& shaken = *run.parts.shake->camTransform;
        // Copied before the first step, so every later offset is measured from the untouched
        // camera.
        const platform::Vec3 rest = shaken.local_position();
        float most_shake = 0, most_jolt = 0, biggest_popup = 0;
        while (run.step()) {
            most_shake =
                std::max(most_shake, run.parts.shake->shakeDuration * (run.scene().time().frame > 0));
            const platform::Vec3 d = shaken.local_position() - rest;
            // Absolute values keep opposite offsets from cancelling: 0.1 and -0.1 count as 0.2,
            // not 0.
            most_jolt = std::max(most_jolt, std::abs(d.x) + std::abs(d.y));
            const platform::Object* combo = run.parts.score->ComboComponent.get();
            for (std::size_t i = 0; combo && i < combo->child_count(); ++i)
                biggest_popup = std::max(biggest_popup, combo->child(i)->local_scale().x);
        }
        EXPECT_EQ(most_jolt > 0, !reduce);
        // The margin over 1 keeps rounding at the resting size from counting as a bounce.
        EXPECT_EQ(biggest_popup > 1.01f, !reduce) << "the combo's bounce";
        const platform::Object* combo = run.parts.score->ComboComponent.get();
        // Guards the index below: with no children, the unsigned count minus one would wrap round
        // to a huge number.
        ASSERT_GT(combo->child_count(), 0u);
        EXPECT_EQ(
            combo->child(combo->child_count() - 1)->find_child("txt_combo")->get<platform::UiText>()->text,
            "6");
        if (reduce) {
            EXPECT_EQ(run.parts.shake->shakeDuration, 0) << "nothing left to shake";
        }
    }
}

TEST(ComfortScenario, ReducedMotionShowsTheResultsWaysOutWithoutTheirPopIn) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced" : "full motion");
        RunSettings settings = kHard;
        settings.stored.push_back({"ReduceMotion", reduce ? 1 : 0});
        GameRun run(kToTheResult, settings);
        float smallest = 1;
        bool shown = false;
        while (run.step()) {
            const platform::Object& again = *run.parts.flow.result->Btn_Retry;
            // The scale counts only while the button can be seen, so whatever it holds while
            // hidden cannot pass for a pop-in.
            if (!again.active_in_scene()) continue;
            shown = true;
            smallest = std::min(smallest, again.local_scale().x);
        }
        // If the button never showed, smallest would still be 1 and the reduced case would pass
        // without having tested anything.
        ASSERT_TRUE(shown);
        EXPECT_EQ(smallest < 0.99f, !reduce) << smallest;
    }
}

// Mirroring the layout moves the controls, never the play: the same script traces the same lines.
TEST(ComfortScenario, TheLeftHandedLayoutAndStoredOffSwitchesChangeNoTraceLine) {
    const std::string script =
        std::string(kToTheResult) + "press Btn_Retry\nbot 4\npress Btn_Pause\npress Btn_Resume\n";
    // One run at a time: each publishes its one-of-a-kind behaviours.
    const auto trace = [&script](std::vector<std::pair<std::string, int>> extra) {
        RunSettings settings = kHard;
        settings.stored.insert(settings.stored.end(), extra.begin(), extra.end());
        GameRun run(script, settings);
        run.run_to_end();
        return without_dumps(run.lines());
    };
    const std::vector<std::string> plain = trace({});
    // Two empty or very short traces would also be equal, so the baseline must first be long
    // enough to mean something.
    ASSERT_GT(plain.size(), 100u);
    EXPECT_EQ(trace({{"LeftHanded", 0}, {"ReduceMotion", 0}}), plain);
    EXPECT_EQ(trace({{"LeftHanded", 1}}), plain);
}

}  // namespace
