/*
 * Opens the result dialog on a chosen score, combo and difficulty, then steps frames while it
 * counts up the score, the combo and the coins in turn. The end of the count brings the play-again
 * button, and the doubling button if there are coins; the menu button follows 1.5 real seconds
 * later. Opening the dialog records the play, but the coins are credited only when the player
 * takes a way out, and only once. Since the game is paused meanwhile, the dialog moves on real
 * time.
 */
#include "game/flow/total_score_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/best_score.h"
#include "game/flow/run_record.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using flow_testing::FlowScene;

// Difficulty and coins come from the store, so they are set before the first frame; score and
// combo belong to the run and are written to the live score object just before opening.
struct Result : FlowScene {
    Result(int difficulty, int run_score, int combo = 0, int coins = 0)
        : FlowScene({{"DIFFICULTY", difficulty}, {"coin", coins}}) {
        frame();
        score->Score = run_score;
        score->MaxCombo = combo;
        manager->ShowTotalScore();
    }
    std::string text(const platform::Handle<platform::UiText>& label) const { return label->text; }
    // Frames until the count ends (play again shows), with every value each label took on the way (a
    // phase that has not begun shows the opening's zeros).
    struct Count {
        std::vector<std::string> score, combo, coins;
    };
    // Repeated values are noted once, so each list's size is the number of different values shown.
    // Labels are read before each frame, so a value that first appeared together with the
    // play-again button would be missed. The frame limit keeps a count that never ends from
    // hanging the test.
    Count count_up() {
        Count c;
        const auto note = [](std::vector<std::string>& seen, const std::string& now) {
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        };
        for (int frames = 0; !result->Btn_Retry->active_self() && frames < 10000; ++frames) {
            note(c.score, text(result->txt_Score));
            note(c.combo, text(result->txt_MaxCombo));
            note(c.coins, text(result->txt_Money));
            frame();
        }
        return c;
    }
};

// Rounding up means that a single point still earns a coin at every level and only a score of 0
// earns none. On Impossible, 100 points give 2 coins where Normal gives 1.
TEST(TotalScoreDialog, TurnsTheScoreIntoCoinsAtTheDifficultysRateRoundedUp) {
    const struct {
        int score;
        int coins[4];  // Easy, Normal, Hard, Impossible
    } cases[] = {{1000, {8, 10, 13, 15}}, {1, {1, 1, 1, 1}}, {100, {1, 1, 2, 2}}, {0, {0, 0, 0, 0}}};
    for (const auto& c : cases)
        for (int level = 0; level < 4; ++level) {
            Result r(level, c.score);
            EXPECT_EQ(r.result->blockCoin(), c.coins[level]) << c.score << " on level " << level;
        }
    Result out_of_range(7, 1000);
    EXPECT_EQ(out_of_range.result->blockCoin(), 8) << "a stored level outside the four plays as Easy";
}

// The step depends on what is left. For 12345 it is one step of 5000, then 13 of 500 down to 845
// left, 15 of 50 down to 95, and 95 of 1: 124 in all. The switch to single steps comes at 100
// left, not below it, so 150 takes one step of 50 and then 100 of 1, which makes 101.
TEST(TotalScoreDialog, CountsUpOneStepPerFrameNeverPastTheTarget) {
    const struct {
        int score;
        std::size_t steps;
        std::vector<std::string> first;  // the first values shown: the first step is taken at the opening
    } cases[] = {
        {100, 100, {"00000001", "00000002"}},
        {101, 52, {"00000050", "00000051"}},
        {150, 101, {"00000050", "00000051"}},
        {1000, 118, {"00000050", "00000100", "00000150"}},
        {12345, 124, {"00005000", "00005500", "00006000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Result r(0, c.score);
        const Result::Count count = r.count_up();
        // The first score step is taken at the opening, so this list has no zero in it, unlike the
        // combo and coin lists.
        EXPECT_EQ(count.score.size(), c.steps);
        EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), count.score.begin()));
        EXPECT_EQ(r.text(r.result->txt_Score), count.score.back());
        EXPECT_EQ(std::stoi(count.score.back()), c.score);
    }
    {
        Result coins(3, 123466);  // 1852 coins at Impossible's rate
        ASSERT_EQ(coins.result->blockCoin(), 1852);
        // The 1 taken off is the zero shown while the score and combo are still counting. The 187
        // steps fit 185 of ten and two of one, a different pace from the score's.
        EXPECT_EQ(coins.count_up().coins.size() - 1, 187u);
        EXPECT_EQ(coins.text(coins.result->txt_Money), "1852");
    }
    Result combo(0, 10, 12);
    EXPECT_EQ(combo.count_up().combo, (std::vector<std::string>{"00", "01", "02", "03", "04", "05", "06",
                                                                "07", "08", "09", "10", "11", "12"}));
}

TEST(TotalScoreDialog, PrintsLongNumbersInFull) {
    // Nine digits are one more than the label's padded width of eight. At 5000 a frame this score
    // would need over 24000 frames, more than count_up allows, so the steps have to grow further
    // for large scores.
    Result r(0, 123456789);
    r.count_up();
    EXPECT_EQ(r.text(r.result->txt_Score), "123456789");
}

TEST(TotalScoreDialog, AnEmptyRunOffersNoDoublePlaysAgainAtOnceAndTheMenuOneAndAHalfRealSecondsLater) {
    Result r(0, 0);
    // Eight digits of score, two of combo and four of coins make the fourteen zeros.
    EXPECT_EQ(r.text(r.result->txt_Score) + r.text(r.result->txt_MaxCombo) + r.text(r.result->txt_Money),
              "00000000000000");
    EXPECT_TRUE(r.result->Btn_Retry->active_self());
    EXPECT_FALSE(r.result->Btn_MainMenu->active_self());
    ASSERT_EQ(r.scene.time().time_scale, 0);
    // At 60 frames a second, 1.5 seconds are 90 frames, so the button must still be hidden after
    // 89.
    for (int i = 0; i < 89; ++i) r.frame();
    EXPECT_FALSE(r.result->Btn_MainMenu->active_self());
    r.frame();
    EXPECT_TRUE(r.result->Btn_MainMenu->active_self());
    EXPECT_FALSE(r.result->Btn_DoubleMoney->active_self()) << "no advert to double no coins";
}

TEST(TotalScoreDialog, TheDoubleAndPlayAgainShowTogetherWhenTheCountEndsAndTheMenuLater) {
    Result r(3, 1000);  // 15 coins
    const Result::Count count = r.count_up();
    EXPECT_EQ(count.coins.back(), "0015");
    EXPECT_TRUE(r.result->Btn_DoubleMoney->active_self());
    EXPECT_TRUE(r.result->Btn_Retry->active_self());
    EXPECT_FALSE(r.result->Btn_MainMenu->active_self());
    // The wait for the menu button starts when the count ends, not when the dialog opens, so these
    // 90 frames come on top of however long the count took.
    for (int i = 0; i < 90; ++i) r.frame();
    EXPECT_TRUE(r.result->Btn_MainMenu->active_self());
}

// Skipping may change only what is shown, never what is paid: each case must end with the same
// credit as the full count, 100 + 1852, or 100 + 3704 when doubled.
TEST(TotalScoreDialog, ATapOnTheCardShowsTheTotalsAtOnceAndCreditsWhatAFullCountDoes) {
    const struct {
        const char* what;
        int frames_before_tap;  // -1: no tap
        bool double_reward;
    } cases[] = {
        {"the full count", -1, false},
        {"a tap at the opening", 0, false},
        {"a tap in the coins' count", 140, false},
        {"a tap, then the doubled reward", 3, true},
        {"the full count, then the doubled reward", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result r(3, 123466, 7, 100);  // 1852 coins: their count alone takes 187 frames
        if (c.frames_before_tap >= 0) {
            for (int i = 0; i < c.frames_before_tap; ++i) r.frame();
            ASSERT_FALSE(r.result->Btn_Retry->active_self()) << "still counting";
            r.result->SkipCount();
            r.frame();
            EXPECT_EQ(r.text(r.result->txt_Score), "00123466");
            EXPECT_EQ(r.text(r.result->txt_MaxCombo), "07");
            EXPECT_EQ(r.text(r.result->txt_Money), "1852");
            EXPECT_TRUE(r.result->Btn_Retry->active_self());
            EXPECT_TRUE(r.result->Btn_DoubleMoney->active_self());
            EXPECT_FALSE(r.result->Btn_MainMenu->active_self()) << "the way to the menu keeps its wait";
        } else {
            r.count_up();
        }
        // Called again once the buttons are up, this must neither restart the count nor credit
        // anything.
        r.result->SkipCount();  // after the count: nothing to hurry
        EXPECT_EQ(r.manager->Coin, 100) << "nothing credited before a way out";
        if (c.double_reward)
            r.result->DoubleMoney();
        else
            r.result->MainMenuWithMoney();
        const int credited = c.double_reward ? 2 * 1852 : 1852;
        EXPECT_EQ(r.manager->Coin, 100 + credited);
        EXPECT_EQ(r.store.get_int("coin", -1), 100 + credited);
    }
}

// The first call decides the amount and closes the way for a second in the same frame. A reward
// followed by a tap pays 26, not 39, and two taps pay 13, not 26.
TEST(TotalScoreDialog, EachWayOutCreditsTheRunsCoinsOnceAndReturnsToTheMenu) {
    const struct {
        const char* what;
        void (TotalScore_Dialog::*first)();
        void (TotalScore_Dialog::*second)();  // the same frame
        int credited;
    } cases[] = {
        {"take the coins", &TotalScore_Dialog::MainMenuWithMoney, nullptr, 13},
        {"the doubled reward", &TotalScore_Dialog::DoubleMoney, nullptr, 26},
        {"a reward and a tap in one frame", &TotalScore_Dialog::DoubleMoney,
         &TotalScore_Dialog::MainMenuWithMoney, 26},
        {"two taps in one frame", &TotalScore_Dialog::MainMenuWithMoney,
         &TotalScore_Dialog::MainMenuWithMoney, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Result r(2, 1000, 0, 100);  // 13 coins on Hard
        r.count_up();
        (r.result->*c.first)();
        if (c.second) (r.result->*c.second)();
        EXPECT_EQ(r.manager->Coin, 100 + c.credited);
        EXPECT_EQ(r.store.get_int("coin", -1), 100 + c.credited);
        EXPECT_FALSE(r.shown(&r.result->object()));
        EXPECT_TRUE(r.shown(r.menu));
        EXPECT_EQ(r.scene.time().time_scale, 1);
    }
}

TEST(TotalScoreDialog, OpeningRecordsTheRunInOneSaveAndTakingTheCoinsInAnother) {
    // What the scene puts on the dialog: the best-score label that records a beaten best, and the
    // recorder of the run's history and depth.
    FlowScene s({{"DIFFICULTY", 1}, {"coin", 40}});
    {
        // The label and the recorder sit under the dialog's object, so showing the dialog is what
        // sets them to work. The label's fields are filled in before this scope closes.
        platform::Scene::Build build(s.scene);
        platform::Object& best = s.scene.create("best", &s.result->object());
        auto& label = best.add<BestScoreLabel>();
        label.RecordRunScore = true;
        label.txt_Best = platform::handle_of(best.add<platform::UiText>());
        s.scene.create("recorder", &s.result->object()).add<ResultRecorder>();
    }
    s.frame();
    s.score->Score = 1000;
    s.score->BlockCount = 12;
    // Read after the first frame, so that only saves made by opening the dialog are counted. Three
    // separate writers contribute to that opening, and none of them may save on its own.
    const std::size_t before = s.store.saves.size();
    s.manager->ShowTotalScore();
    ASSERT_EQ(s.store.saves.size(), before + 1)
        << "the play, the best and the history reach the disk together";
    const platform::PrefValues& opened = s.store.saves.back();
    EXPECT_EQ(std::get<std::int32_t>(opened.at("USER_LOGIN")), 2);
    EXPECT_EQ(std::get<std::int32_t>(opened.at("BestScore_Normal")), 1000);
    EXPECT_EQ(std::get<std::string>(opened.at("ScoreHistory_Normal")), "1000");
    EXPECT_EQ(std::get<std::int32_t>(opened.at("BestBlocks_Normal")), 12);

    for (int frames = 0; !s.result->Btn_MainMenu->active_self() && frames < 1000; ++frames) s.frame();
    s.result->MainMenuWithMoney();
    ASSERT_EQ(s.store.saves.size(), before + 2);
    // The 40 stored coins plus 10 for 1000 points on Normal.
    EXPECT_EQ(std::get<std::int32_t>(s.store.saves.back().at("coin")), 50);
}

TEST(TotalScoreDialog, EveryOpeningCountsAPlayAndStartsAfresh) {
    Result r(0, 500);
    r.count_up();
    EXPECT_EQ(r.store.get_int("USER_LOGIN", -1), 2);
    // Closes the dialog without a way out, so the second opening finds it with its count finished
    // and its buttons showing. It has to hide the doubling button again and count the new score
    // from the start: 20 points in 20 single steps.
    r.manager->HideTotalScore();
    r.score->Score = 20;
    r.manager->ShowTotalScore();
    EXPECT_EQ(r.store.get_int("USER_LOGIN", -1), 3);
    EXPECT_FALSE(r.result->Btn_DoubleMoney->active_self());
    EXPECT_EQ(r.count_up().score.size(), 20u);
}

}  // namespace
