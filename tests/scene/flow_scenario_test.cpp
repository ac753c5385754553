// Whole runs of the real game through the script runner, from the main menu and back: the result's count
// and coins, the revive offer, the pause dialog, the app going to the background, and the background over
// a whole descent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/input/swipe_detector.h"
#include "platform/audio/audio_source.h"
#include "platform/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/switch.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "scene/art/background_art.h"
#include "scene/art/block_art.h"
#include "tests/scene/game_run.h"

namespace {

using scene_testing::GameRun;

// Plays scripted games through GameRun and checks them in two ways. Some scenarios run the script
// to its end and compare the JSON dumps, which come back in the order of the script's dump
// commands; others step frame by frame and look at live objects through run.parts. Stored
// preferences are written before the scene is built, so the level, coins and revives are in place
// from the first frame. Many scenarios share one lead-in that plays a little and then stands still
// until the spike kills. The layout checks gather the visible controls of a screen and compare
// their rectangles.
constexpr int kImpossible = 3;

// On the hardest level the idle spike kills within a minute: three catches.
constexpr const char* kPlayThenStandStill = "press Btn_Play\nbot 5\nwait 50\n";

TEST(FlowScenario, AWholeRunFromTheMenuCreditsTheCountedCoinsAndKeepsThem) {
    // The dumps show the menu, the result and the menu again. The wait just before the second lets
    // the count-up reach the final figures it is compared with.
    GameRun run(std::string("dump\n") + kPlayThenStandStill + "wait 3\ndump\npress Btn_MainMenu\ndump\n",
                {.stored = {{"DIFFICULTY", kImpossible}, {"coin", 40}}});
    run.run_to_end();
    const auto dumps = run.dumps();
    // The indexing below relies on the count, so a script that stopped early has to end the test
    // here.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["screen"], "menu");
    // JSON arrays compare element by element, so the controls must also come in this order.
    EXPECT_EQ(dumps[0]["controls"],
              (nlohmann::json{"Btn_Daily", "Btn_Play", "Btn_PasteChallenge", "Btn_Difficulty", "Btn_Shop",
                              "Btn_Catalogue", "Btn_Options", "Btn_HowTo"}));
    EXPECT_EQ(dumps[0]["result"], nullptr);

    const nlohmann::json& result = dumps[1];
    EXPECT_EQ(result["screen"], "result");
    EXPECT_EQ(result["timeScale"], 0);
    const int score = result["score"];
    // One and a half percent of the score, rounded up: a score of 1001 gives 15.015 and so 16
    // coins.
    const int coins = static_cast<int>(std::ceil(0.015f * static_cast<float>(score)));
    // Any positive score rounds up to at least one coin, so the credit checked in the menu is a
    // visible change from 40.
    ASSERT_GT(score, 0);
    char expected_score[16];
    // Padded with zeros to eight digits, so 1234 becomes 00001234. Sixteen bytes hold any 32-bit
    // int with its sign and terminator.
    std::snprintf(expected_score, sizeof expected_score, "%08d", score);
    EXPECT_EQ(result["result"][0], expected_score);
    // Parsing the text to a number compares the value whatever padding the label has; text that
    // doesn't begin with a number would throw.
    EXPECT_EQ(std::stoi(result["result"][1].get<std::string>()), result["maxCombo"].get<int>());
    EXPECT_EQ(std::stoi(result["result"][2].get<std::string>()), coins);
    EXPECT_EQ(result["controls"],
              (nlohmann::json{"Btn_DoubleMoney", "Btn_MainMenu", "Btn_Retry", "Btn_Challenge"}));
    EXPECT_EQ(result["coins"], 40) << "nothing is credited before the way out";
    // The best scores are keyed by the level's number as a string, here "3".
    EXPECT_EQ(result["best"][std::to_string(kImpossible)], score) << "a first run is a new best";
    // count() matches whole trace lines, so a tick at another pitch or a muted one is not counted.
    EXPECT_GT(run.count("sound: ScoreCount pitch=1 muted=0"), 0);

    const nlohmann::json& menu = dumps[2];
    EXPECT_EQ(menu["screen"], "menu");
    EXPECT_EQ(menu["timeScale"], 1);
    // The same total has to show in the dump's own reading, in the manager's field and in the
    // stored preference, so a credit that was shown but not saved would fail.
    EXPECT_EQ(menu["coins"], 40 + coins);
    EXPECT_EQ(menu["gm"]["Coin"], 40 + coins);
    EXPECT_EQ(menu["prefs"]["coin"], 40 + coins);
    EXPECT_EQ(menu["prefs"]["USER_LOGIN"], 2);
    EXPECT_EQ(menu["prefs"]["Score"], 0) << "the old key keeps its creation value";
    // The script presses two buttons, Btn_Play and Btn_MainMenu, yet the whole trace must hold
    // exactly one of these lines.
    EXPECT_EQ(run.count("sound: ButtonClick pitch=1 muted=0"), 1);
}

TEST(FlowScenario, ARevivedRunGoesOnWithItsColumnAndScoreAndTheNextDeathEndsIt) {
    // The second dump follows the press directly, with no play between, which is why column and
    // score can be compared for equality. The long wait then gives the idle character time to die
    // again.
    GameRun run(std::string(kPlayThenStandStill) + "dump\npress Btn_Revive\ndump\nwait 60\ndump\n",
                {.stored = {{"DIFFICULTY", kImpossible}, {"Revive", 1}}});
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["screen"], "revive");
    EXPECT_EQ(dumps[0]["controls"], (nlohmann::json{"Btn_Revive", "Btn_NoThanks"}));
    EXPECT_EQ(dumps[0]["timeScale"], 0);

    EXPECT_EQ(dumps[1]["screen"], "run");
    EXPECT_EQ(dumps[1]["timeScale"], 1);
    EXPECT_EQ(dumps[1]["hearts"], 3);
    EXPECT_EQ(dumps[1]["playerDeath"], false);
    EXPECT_EQ(dumps[1]["column"], dumps[0]["column"]);
    EXPECT_EQ(dumps[1]["score"], dumps[0]["score"]);
    // The single stored revive is spent both in the live field and in the preferences; the last
    // dump depends on that, since a revive still left would bring the offer back.
    EXPECT_EQ(dumps[1]["gm"]["Revive"], 0);
    EXPECT_EQ(dumps[1]["prefs"]["Revive"], 0);

    EXPECT_EQ(dumps[2]["screen"], "result") << "no revive left: straight to the result";
    EXPECT_EQ(run.count("warning: OnEnabled"), 1);
}

// Steps by hand to count the frames between the offer appearing and the result replacing it.
TEST(FlowScenario, AnUnansweredOfferRunsOutInTenRealSecondsWhilePaused) {
    GameRun run(std::string(kPlayThenStandStill) + "frames 1000\n",
                {.stored = {{"DIFFICULTY", kImpossible}, {"Revive", 2}}});
    const auto shown = [&](const platform::Handle<platform::Object>& o) { return o->active_in_scene(); };
    GameManager& manager = *run.parts.flow.manager;
    // A negative value means that the offer has not been seen yet.
    int opened = -1, frame = 0;
    // The loop normally leaves through the break when the result shows; the script's 1000 extra
    // frames leave room for the roughly 600 of the countdown.
    while (run.step()) {
        ++frame;
        if (opened < 0 && shown(manager.Dialog_Revive)) opened = frame;
        if (opened >= 0 && shown(manager.Dialog_TotalScore)) break;
        if (opened >= 0) {
            // Scaled time stands still here, so a countdown running on it would never end.
            EXPECT_EQ(run.scene().time().time_scale, 0);
        }
    }
    // Without a sighting of the offer the difference below would be measured from -1 and mean
    // nothing.
    ASSERT_GE(opened, 0);
    // Ten seconds of 60 frames and the frame after the label reads 0.
    EXPECT_NEAR(frame - opened, 601, 1);
    EXPECT_EQ(manager.Revive, 2) << "nothing spent";
}

// Reaches each dialog by its own script, then asks the detector itself whether swipes are
// accepted.
TEST(FlowScenario, NoDialogTakesSwipesForTheColumnBehindIt) {
    const struct {
        const char* dialog;
        std::string script;
        // Preferences for the case; an empty list leaves the game's defaults.
        std::vector<std::pair<std::string, int>> stored;
    } cases[] = {
        {"pause", "press Btn_Play\nbot 3\npress Btn_Pause\nframes 30\n", {}},
        {"revive",
         std::string(kPlayThenStandStill) + "frames 30\n",
         {{"DIFFICULTY", kImpossible}, {"Revive", 1}}},
        {"result", std::string(kPlayThenStandStill) + "frames 30\n", {{"DIFFICULTY", kImpossible}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Built inside the loop so that one game is gone before the next starts: the detector is
        // read through a static instance that belongs to the living game.
        GameRun run(c.script, {.stored = c.stored});
        run.run_to_end();
        // The stopped clock shows that the script really reached a pausing dialog, without which
        // the swipe check would prove little.
        EXPECT_EQ(run.scene().time().time_scale, 0);
        EXPECT_FALSE(SwipeDetector::instance->canSwipe);
    }
}

// The last block knocked out, the character lands on the end of the column: the result, and nothing
// more can hurt it.
TEST(FlowScenario, TheEndOfTheColumnEndsTheRunWithoutADeath) {
    // No level is stored, so this plays at the default one. The 30 seconds between the dumps give
    // a spike that still moved, or a late hurt, time to show up as a difference.
    GameRun run("press Btn_Play\nbot 220\nwait 3\ndump\nwait 30\ndump\n");
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // The log line tells a finished column from a death, as both lead to the result screen.
    EXPECT_EQ(run.count("log: YOU COMPLETED THE GAME"), 1);
    for (const auto& d : dumps) {
        EXPECT_EQ(d["screen"], "result");
        EXPECT_EQ(d["playerDeath"], false);
        EXPECT_EQ(d["hearts"], 3);
    }
    EXPECT_EQ(dumps[1]["spikeY"], dumps[0]["spikeY"]) << "the spike stands still";
    // Counted over the whole run, so neither the descent nor the landing may have hurt the
    // character.
    EXPECT_EQ(run.count("sound: Ouch! pitch=1 muted=0"), 0);
}

// A death's next screen is due a scaled second after it; a restart or a return to the menu from the
// pause dialog within that second leaves nothing to open, and no revive is spent.
TEST(FlowScenario, APendingDeathOpensNothingInTheNextRunOrInTheMenu) {
    for (bool to_menu : {false, true}) {
        SCOPED_TRACE(to_menu ? "main menu" : "restart");
        // The trailing frames keep the script from ending at the death, as the loop further down
        // still has to step the game.
        GameRun run(std::string(kPlayThenStandStill) + "frames 400\n",
                    {.stored = {{"DIFFICULTY", kImpossible}, {"Revive", 1}}});
        // Stops on the very frame that marks the death, while its next screen is still pending.
        while (run.step() && !run.parts.character->PlayerDeath) {
        }
        ASSERT_TRUE(run.parts.character->PlayerDeath);
        // Called directly because the moment depends on the death, which no fixed script line
        // could hit.
        run.parts.flow.pause->Open();
        if (to_menu)
            run.parts.flow.options->MainMenu();
        else
            run.parts.flow.options->Restart();
        // At 60 frames a second this is three seconds, well past the one second after which the
        // pending screen would have opened.
        for (int i = 0; i < 180; ++i) run.step();
        const GameManager& manager = *run.parts.flow.manager;
        EXPECT_FALSE(manager.Dialog_Revive->active_self());
        EXPECT_FALSE(manager.Dialog_TotalScore->active_self());
        // The menu must show exactly when it was the way out, and stay hidden after a restart.
        EXPECT_EQ(manager.MainMenu.front()->active_self(), to_menu);
        EXPECT_EQ(run.scene().time().time_scale, 1);
        EXPECT_EQ(manager.Revive, 1);
    }
}

// Dialogs pop in on real time, so they move although the game is paused.
TEST(FlowScenario, ADialogPopsInWhilePaused) {
    GameRun run("press Btn_Play\nframes 60\n");
    // A few frames let the run begin before the pause; the script's 60 leave enough for the steps
    // that follow.
    for (int i = 0; i < 5; ++i) run.step();
    run.parts.flow.pause->Open();
    const platform::Object& card = run.parts.flow.options->object();
    // With scaled time stopped, any change of size below has to come from real time.
    ASSERT_EQ(run.scene().time().time_scale, 0);
    run.step();
    // Read one frame into the pop, when the card should be close to full size but not there yet,
    // between 0.8 and 1.
    const float early = card.local_scale().x;
    // Twenty more frames, a third of a second, are enough for the pop to finish.
    for (int i = 0; i < 20; ++i) run.step();
    EXPECT_LT(early, 1);
    EXPECT_GT(early, 0.8f);
    EXPECT_FLOAT_EQ(card.local_scale().x, 1);
}

// The count-up plays a tick per frame with the game paused: the ticks' sound objects go in real time.
TEST(FlowScenario, TheCountUpsTicksDoNotPileUpWhilePaused) {
    GameRun run("press Btn_Play\nframes 600\n");
    for (int i = 0; i < 5; ++i) run.step();
    // A large score makes a long count-up, which is what could pile up sound objects: more than
    // 200 ticks are required below.
    run.parts.score->Score = 12345678;
    run.parts.score->MaxCombo = 99;
    run.parts.flow.manager->ShowTotalScore();
    // Keeps the highest number of sound objects seen after any frame; the number at the end alone
    // would miss a pile that had since been cleared.
    std::size_t most = 0;
    while (run.step()) most = std::max(most, run.parts.sound->SoundEffect_Parent->child_count());
    EXPECT_EQ(run.scene().time().time_scale, 0);
    const int ticks = run.count("sound: ScoreCount pitch=1 muted=0");
    // Sets the peak against the total: over 200 ticks with fewer than 30 objects at once means
    // that they were removed along the way, with the game still paused.
    EXPECT_GT(ticks, 200);
    EXPECT_LT(most, 30u) << "at most a tick's length of them at once";
}

TEST(FlowScenario, PauseStoresAChangedSwitchAndRestartBeginsAFreshRunOnTheSameScreen) {
    // Four blocks are knocked out first, so that the zero score and block count after the restart
    // show a real reset.
    GameRun run("press Btn_Play\nbot 4\npress Btn_Pause\ndump\npress Music\ndump\npress Btn_Restart\ndump\n");
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["screen"], "paused");
    EXPECT_EQ(dumps[0]["timeScale"], 0);
    EXPECT_EQ(dumps[0]["controls"], (nlohmann::json{"SFX", "Music", "Vibrate", "LeftHanded", "ReduceMotion",
                                                    "Hints", "Btn_Resume", "Btn_Restart", "Btn_Menu"}));
    EXPECT_EQ(dumps[1]["prefs"]["music"], 0);
    // Read from the live switch after the restart, so the choice has to outlast it.
    EXPECT_FALSE(run.parts.flow.options->Music->is_on());
    const platform::AudioSource* music =
        run.parts.sound->Music_Parent->child(0)->get<platform::AudioSource>();
    EXPECT_TRUE(music->mute) << "the music follows its switch at once";

    EXPECT_EQ(dumps[2]["screen"], "run");
    EXPECT_EQ(dumps[2]["timeScale"], 1);
    EXPECT_EQ(dumps[2]["score"], 0);
    EXPECT_EQ(dumps[2]["blockCount"], 0);
    // Guards the comparison above: a run that had knocked out nothing would show a zero count
    // without any reset.
    EXPECT_GT(dumps[0]["blockCount"].get<int>(), 0);
}

TEST(FlowScenario, GoingToTheBackgroundPausesARunAndSilencesTheMusicOnlyWhileAway) {
    const struct {
        const char* what;
        const char* before;  // the script up to the moment the app goes away
        const char* screen;  // the screen the frame after
    } cases[] = {
        {"during a run", "press Btn_Play\nframes 20\n", "paused"},
        {"in the main menu", "frames 5\n", "menu"},
        {"on the result", kPlayThenStandStill, "result"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first dump is taken a frame after the app goes away and the second a frame after it
        // returns. The stored level matters for the result case, where the spike has to kill in
        // time.
        GameRun run(std::string(c.before) + "focus out\nframes 1\ndump\nframes 1\nfocus in\nframes 1\ndump\n",
                    {.stored = {{"DIFFICULTY", kImpossible}}});
        const platform::AudioSource* music =
            run.parts.sound->Music_Parent->child(0)->get<platform::AudioSource>();
        bool muted_away = false;
        // Exactly one dump exists between the two, so this window covers the time away. One muted
        // frame in it is enough, as it also takes in the frame after the return.
        while (run.step())
            if (run.dumps().size() == 1) muted_away = muted_away || music->mute;
        const auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(dumps[0]["screen"], c.screen);
        EXPECT_EQ(dumps[1]["screen"], c.screen) << "coming back changes nothing by itself";
        EXPECT_TRUE(muted_away);
        EXPECT_FALSE(music->mute) << "the music switch is on";
    }
}

TEST(FlowScenario, TheDifficultyChoiceStoresTheLevelAndShowsItsBest) {
    // The best score is stored for Hard alone, so 777 can only appear once that level is chosen.
    GameRun run("press Btn_Difficulty\ndump\npress Btn_Hard\ndump\n", {.stored = {{"BestScore_Hard", 777}}});
    run.run_to_end();
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // The card owns the screen: the menu's other controls wait under its dimming.
    EXPECT_EQ(dumps[0]["controls"], (nlohmann::json{"Btn_Easy", "Btn_Normal", "Btn_Hard", "Btn_Impossible"}));
    EXPECT_EQ(dumps[1]["difficulty"], "Hard");
    EXPECT_EQ(dumps[1]["controls"],
              (nlohmann::json{"Btn_Daily", "Btn_Play", "Btn_PasteChallenge", "Btn_Difficulty", "Btn_Shop",
                              "Btn_Catalogue", "Btn_Options", "Btn_HowTo"}));
    // Hard is level 2 here, one below the 3 stored for the hardest.
    EXPECT_EQ(dumps[1]["best"]["2"], 777);
    // The labels are read from the live objects, as the dump could be right while the card showed
    // an old level.
    EXPECT_EQ(run.parts.flow.difficulty->txt_level->text, "Hard");
    EXPECT_EQ(run.parts.flow.difficulty->best->txt_Best->text, "BEST 777");
}

// Every control of a screen on the screen, none over another, and a dialog's inside its card.
void expect_laid_out(const platform::Object& screen, platform::Vec2 size, const platform::Rect* card) {
    std::vector<std::pair<std::string, platform::Rect>> controls;
    // An explicit stack walks the whole tree below the screen, the screen itself included.
    std::vector<const platform::Object*> todo{&screen};
    while (!todo.empty()) {
        const platform::Object* o = todo.back();
        todo.pop_back();
        // Skipping a hidden object also skips its children, which are only pushed further down.
        // Callers have to show whatever they want measured.
        if (!o->active_in_scene()) continue;
        // Each button or switch needs a rectangle of its own here, since it is read straight away.
        if (o->get<platform::Button>() || o->get<platform::Switch>())
            controls.emplace_back(o->name(), o->get<platform::UiRect>()->screen_rect());
        for (std::size_t i = 0; i < o->child_count(); ++i) todo.push_back(o->child(i));
    }
    // With no controls found, the loops below would pass without checking anything.
    EXPECT_FALSE(controls.empty()) << screen.name();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& [name, r] = controls[i];
        // Touching the screen's edge is allowed; only going past it counts as cut.
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= size.x && r.max.y <= size.y)
            << name << " is cut";
        // Screens that fill the display pass null and skip this check.
        if (card) {
            EXPECT_TRUE(r.min.x >= card->min.x && r.min.y >= card->min.y && r.max.x <= card->max.x &&
                        r.max.y <= card->max.y)
                << name << " leaves its card";
        }
        // Starting after i compares each pair once and never a control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const platform::Rect& q = controls[j].second;
            // Two rectangles are apart if they are separated on either axis. A shared edge is
            // fine: spans 0 to 100 and 100 to 200 do not overlap.
            const bool apart =
                r.max.x <= q.min.x || q.max.x <= r.min.x || r.max.y <= q.min.y || q.max.y <= r.min.y;
            EXPECT_TRUE(apart) << name << " overlaps " << controls[j].first;
        }
    }
}

struct ScreenSize {
    int width, height;
};

// Every size, right-handed and then left-handed.
template <std::size_t N>
std::vector<std::pair<ScreenSize, bool>> screens_in_both_layouts(const ScreenSize (&sizes)[N]) {
    // The array's length is deduced, so five sizes give ten entries, with the first five
    // right-handed.
    std::vector<std::pair<ScreenSize, bool>> all;
    for (bool left_handed : {false, true})
        for (const ScreenSize& s : sizes) all.emplace_back(s, left_handed);
    return all;
}

TEST(FlowScenario, LaysEveryScreenOutOnPhonesOfEveryShape) {
    const ScreenSize screens[] = {{1080, 1920}, {1080, 2340}, {1080, 2520}, {1536, 2048}, {540, 960}};
    for (const auto& [s, left_handed] : screens_in_both_layouts(screens)) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) +
                     (left_handed ? " left-handed" : ""));
        // The layout side is stored before the scene is built, so the screens are laid out for it
        // from the start.
        GameRun run("frames 2\n",
                    {.width = s.width, .height = s.height, .stored = {{"LeftHanded", left_handed ? 1 : 0}}});
        run.run_to_end();
        const scene::Flow& flow = run.parts.flow;
        const platform::Vec2 size{static_cast<float>(s.width), static_cast<float>(s.height)};
        GameManager& manager = *flow.manager;

        expect_laid_out(*manager.MainMenu.front(), size, nullptr);
        flow.difficulty->OpenChoice();
        // The choice's own rectangle serves as the card that its level buttons must stay within.
        const platform::Rect levels = flow.difficulty->choice->get<platform::UiRect>()->screen_rect();
        expect_laid_out(*flow.difficulty->choice, size, &levels);

        manager.PlayGame();
        // The walk skips hidden controls, so all three items are shown to measure the fullest
        // state of the screen.
        for (const auto& item : {manager.Cookies, manager.Booster, manager.Potion}) item->set_active(true);
        const platform::Object& controls = *manager.Gameplay.front();
        expect_laid_out(controls, size, nullptr);
        // The item controls beside the column, the pause control clear of the score.
        const platform::Camera& camera = *platform::Camera::main_camera(run.scene());
        // The column is centred on x = 0, so its screen edges lie half a block to either side.
        const float column_left = camera.world_to_screen({-scene::kBlockSize.x / 2, 0, 0}).x;
        const float column_right = camera.world_to_screen({scene::kBlockSize.x / 2, 0, 0}).x;
        for (const auto& item : {manager.Cookies, manager.Booster, manager.Potion}) {
            const platform::Rect r = item->get<platform::UiRect>()->screen_rect();
            EXPECT_TRUE(r.max.x <= column_left || r.min.x >= column_right) << item->name() << " hides blocks";
        }
        // The pause control and the hearts clear of the score, each on the side its layout gives it.
        const platform::Rect score = run.parts.score->ScoreHolder->get<platform::UiRect>()->screen_rect();
        const platform::Rect pause = controls.find_child("Btn_Pause")->get<platform::UiRect>()->screen_rect();
        const platform::Rect hearts = run.parts.hearts->object().get<platform::UiRect>()->screen_rect();
        // Right-handed, the hearts are on the left and the pause control on the right; left-handed
        // they change places, and the same two checks serve both.
        const platform::Rect& left = left_handed ? pause : hearts;
        const platform::Rect& right = left_handed ? hearts : pause;
        EXPECT_LE(left.max.x, score.min.x);
        EXPECT_GE(right.min.x, score.max.x);
        const float booster = manager.Booster->get<platform::UiRect>()->screen_rect().centre().x;
        // The booster must lie in the left half exactly when the layout is left-handed.
        EXPECT_EQ(booster < size.x / 2, left_handed) << "the booster under the other thumb";

        for (platform::Object* dialog :
             {&flow.options->object(), &flow.revive->object(), &flow.result->object()}) {
            dialog->set_active(true);
            // Shown for every dialog although they belong to the result, so that the result is
            // measured with all three at once.
            for (const auto& b :
                 {flow.result->Btn_DoubleMoney, flow.result->Btn_MainMenu, flow.result->Btn_Retry})
                b->set_active(true);
            // A dialog's own rectangle is its card, so the controls are held to it as well as to
            // the screen.
            const platform::Rect card = dialog->get<platform::UiRect>()->screen_rect();
            expect_laid_out(*dialog, size, &card);
            dialog->set_active(false);
        }
    }
}

// The two panels always cover the camera's view as it follows the character down the whole column.
TEST(FlowScenario, TheBackgroundCoversTheViewOverAWholeDescent) {
    GameRun run("press Btn_Play\nbot 200\n");
    const BackgroundGenerator& background = *run.parts.flow.background;
    float lowest_camera = 0;
    int frames = 0;
    while (run.step()) {
        const platform::Camera* camera = platform::Camera::main_camera(run.scene());
        const float y = camera->object().position().y, half = camera->visible_half_height();
        // The limits start inside out, so a frame with no active panel fails both checks instead
        // of passing.
        float top = -1e9f, bottom = 1e9f;
        for (const auto& panel : background.Background_List) {
            if (!panel->active_in_scene()) continue;
            // Panels are placed by their centre, so half a height either way gives their edges;
            // the highest top and the lowest bottom mark how far they reach.
            top = std::max(top, panel->position().y + scene::kBackgroundPanelSize.y / 2);
            bottom = std::min(bottom, panel->position().y - scene::kBackgroundPanelSize.y / 2);
        }
        ++frames;
        if (frames < 3) continue;  // the run starts on the second frame
        // An assertion, so the first uncovered frame ends the test instead of repeating the
        // failure for all that follow.
        ASSERT_GE(top, y + half) << "frame " << frames;
        ASSERT_LE(bottom, y - half) << "frame " << frames;
        lowest_camera = std::min(lowest_camera, y);
    }
    // Shows that the coverage was tried over a long descent, as a run that ended near the top
    // would pass the loop easily.
    EXPECT_LT(lowest_camera, -90) << "the bot went deep";
    EXPECT_GE(run.count("log: Swap Background"), 5);
}

}  // namespace
