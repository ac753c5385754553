/*
 * Drives ScoreController through the shared ScoreScene and checks its chains, popup, sound, score
 * and label. An increase raises the combo and adds the points times the combo to Score at once,
 * then starts a count-up that moves the label towards Score frame by frame, so the two may differ
 * for a while. Count-ups can overlap, and they share the one label. Tests mostly begin from
 * Started, because the controller resets itself before its first frame and would wipe whatever was
 * set earlier.
 */
#include "game/scoring/score_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/character/charactor_control.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "tests/game/scoring/score_fixture.h"

namespace {

using platform::testing::advance;
using platform::testing::kFrame;
using score_testing::ScoreScene;
using ::testing::ElementsAre;
using ::testing::FloatEq;

// A started scene, so the reset before the first frame tick is behind us.
struct Started : ScoreScene {
    Started() {
        scene.step(kFrame);
        // Empties the fixture's list, so a test sees only what happens after this first step.
        started.clear();
    }
};

// Uses ScoreScene and not Started, because the reset in the first step is the very thing under
// test. The score, label and multiplier are set beforehand to show that each is put back.
TEST(ScoreController, ResetsBeforeTheFirstFrameTickAndLogsTheDoubleScoreCancel) {
    ScoreScene s;
    s.label->text = "0000042";
    s.score->Score = 42;
    s.score->CookiesValue = 2;
    platform::log::Capture log;
    s.scene.step(kFrame);
    EXPECT_EQ(s.score->Score, 0);
    EXPECT_EQ(s.label->text, "0000000");
    EXPECT_EQ(s.score->CookiesValue, 1);
    EXPECT_EQ(log.lines(),
              (std::vector<platform::log::Capture::Line>{{platform::log::Level::info, "Cookies is cancel"}}));
}

TEST(ScoreController, FirstEventStartsAChainWithoutPopupOrSound) {
    Started s;
    s.score->ScoreIncrease(2);
    EXPECT_EQ(s.score->Score, 2);
    EXPECT_EQ(s.score->Combo, 1);
    EXPECT_TRUE(s.score->CheckCombo);
    // A combo of 1 does not count as a best combo; MaxCombo first moves when a chain reaches 2.
    EXPECT_EQ(s.score->MaxCombo, 0);
    EXPECT_EQ(s.combo_container->child_count(), 0u);
    EXPECT_TRUE(s.combo_pitches().empty());
}

TEST(ScoreController, ChainGrowsThePopupAndRaisesTheComboSound) {
    Started s;
    s.score->ScoreIncrease(2);
    s.scene.step(kFrame);
    s.score->ScoreIncrease(2);
    EXPECT_EQ(s.score->Combo, 2);
    // The first event gave 2 x 1 and this one 2 x 2, so 6; the third adds 2 x 3 and makes 12.
    EXPECT_EQ(s.score->Score, 6);
    EXPECT_EQ(s.popup_text(), "2");
    EXPECT_FALSE(s.popup_bounced()) << "a new popup shows its number without bouncing";
    s.scene.step(kFrame);
    s.score->ScoreIncrease(2);
    EXPECT_EQ(s.score->Combo, 3);
    EXPECT_EQ(s.score->Score, 12);
    // The popup made at combo 2 is reused, so the container never holds one popup per step.
    EXPECT_EQ(s.combo_container->child_count(), 1u);
    EXPECT_EQ(s.popup_text(), "3");
    EXPECT_TRUE(s.popup_bounced());
    EXPECT_EQ(s.score->MaxCombo, 3);
    EXPECT_THAT(s.combo_pitches(), ElementsAre(FloatEq(1.1f), FloatEq(1.15f)));
}

TEST(ScoreController, ComboPitchRisesByAHundredthAndAHalfUpToSeventeenThenHolds) {
    struct Case {
        int combo_before;
        int combo_after;
        float pitch;
    };
    // The pitch follows the combo after the step as 1 + 0.05 x combo: 2 gives 1.1, 17 gives 1.85
    // and 18 gives 1.9, where it holds. The combo itself stops at 99.
    const Case cases[] = {{1, 2, 1.1f}, {16, 17, 1.85f}, {17, 18, 1.9f}, {98, 99, 1.9f}, {99, 99, 1.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo_before);
        Started s;
        // Set directly to reach a long chain without playing through it; the next increase simply
        // carries on from this number.
        s.score->Combo = c.combo_before;
        s.score->ScoreIncrease(1);
        EXPECT_EQ(s.score->Combo, c.combo_after);
        EXPECT_EQ(s.score->Score, c.combo_after) << "points times the combo the step left";
        EXPECT_THAT(s.combo_pitches(), ElementsAre(FloatEq(c.pitch)));
    }
}

TEST(ScoreController, ChainLapsesAfterTheWindowOfScaledTime) {
    Started s;
    s.score->ScoreIncrease(1);
    s.score->ScoreIncrease(1);
    ASSERT_EQ(s.combo_container->child_count(), 1u);
    // Three seconds at scale 0 would outlast the window several times over if it ran on unscaled
    // time.
    s.scene.time().time_scale = 0;
    advance(s.scene, 3);
    EXPECT_EQ(s.score->Combo, 2) << "paused, the window stands still";
    s.scene.time().time_scale = 1;
    advance(s.scene, 0.9f);
    EXPECT_EQ(s.score->Combo, 2);
    // Brings the scaled time since the last event to 1.05 seconds. The window therefore closes
    // somewhere between 0.9 and 1.05.
    advance(s.scene, 0.15f);
    EXPECT_EQ(s.score->Combo, 0);
    EXPECT_FALSE(s.score->CheckCombo);
    EXPECT_EQ(s.combo_container->child_count(), 0u);
    s.score->ScoreIncrease(1);
    EXPECT_EQ(s.score->Combo, 1);
    // The best combo outlives the chain that set it: still 2 while the new chain stands at 1.
    EXPECT_EQ(s.score->MaxCombo, 2);
}

TEST(ScoreController, KnifeDuringAChainCountsAsTheNextStep) {
    Started s;
    s.score->Combo = 4;
    // The combo goes from 4 to 5 before it multiplies, so 2 points add 10.
    s.score->ScoreIncrease(2);
    EXPECT_EQ(s.score->Combo, 5);
    EXPECT_EQ(s.score->Score, 10);
}

TEST(ScoreController, CancelEndsTheChainAndKeepsTheScore) {
    Started s;
    s.score->ScoreIncrease(3);
    s.score->ScoreIncrease(3);
    s.score->ComboCancel();
    EXPECT_EQ(s.score->Combo, 0);
    EXPECT_EQ(s.score->Score, 9);
    // The popup leaves the container at the end of the frame, so it is counted after a step and
    // not straight after the cancel.
    s.scene.step(kFrame);
    EXPECT_EQ(s.combo_container->child_count(), 0u);
}

// The old popup is still in the container when the new chain reaches 2. Writing to it would lose
// the number at the end of the frame, so the controller has to make another.
TEST(ScoreController, NewChainInTheFrameThePopupWasRemovedGetsAFreshPopup) {
    Started s;
    s.score->ScoreIncrease(1);
    s.score->ScoreIncrease(1);
    s.scene.step(kFrame);
    s.score->ComboCancel();  // the old popup goes at the end of this frame
    s.score->ScoreIncrease(1);
    s.score->ScoreIncrease(1);
    EXPECT_EQ(s.score->Combo, 2);
    s.scene.step(kFrame);
    // The cancelled popup is gone and the fresh one has survived the same frame's clean-up.
    ASSERT_EQ(s.combo_container->child_count(), 1u);
    EXPECT_EQ(s.popup_text(), "2");
    s.score->ScoreIncrease(1);
    EXPECT_EQ(s.popup_text(), "3") << "the fresh popup is the live one";
}

TEST(ScoreController, RunWhoseChainsNeverReachTwoEndsWithBestComboZero) {
    Started s;
    for (int i = 0; i < 3; ++i) {
        s.score->ScoreIncrease(1);
        // Longer than the chain window, so each event starts again at combo 1 and adds 1 point.
        advance(s.scene, 1.1f);
    }
    EXPECT_EQ(s.score->MaxCombo, 0);
    EXPECT_EQ(s.score->Score, 3);
}

TEST(ScoreController, DoubleScoreDoublesEveryEvent) {
    Started s;
    s.score->CookiesValue = 2;
    s.score->Combo = 1;
    s.score->ScoreIncrease(3);
    // The combo goes from 1 to 2, so 3 x 2 x 2 = 12.
    EXPECT_EQ(s.score->Score, 12);
}

TEST(ScoreController, ScoreStopsAtTheLargestValueInsteadOfWrapping) {
    Started s;
    s.score->Score = std::numeric_limits<int>::max() - 10;
    s.score->Combo = 98;
    // The combo becomes 99 and the event is worth 495, far more than the 10 points of room left.
    s.score->ScoreIncrease(5);
    EXPECT_EQ(s.score->Score, std::numeric_limits<int>::max());
}

// Every label the count-up writes, frame by frame, until it settles.
std::vector<std::string> countUp(ScoreScene& s, int amount, int frames = 400) {
    std::vector<std::string> seen;
    s.score->ScoreIncrease(amount);
    // The first step is written inside ScoreIncrease() itself, so it has to be taken before any
    // frame runs.
    seen.push_back(s.label->text);
    for (int i = 0; i < frames; ++i) {
        s.scene.step(kFrame);
        // Keeps a label only when it changes, so the frames after the count-up has settled add
        // nothing.
        if (s.label->text != seen.back()) seen.push_back(s.label->text);
    }
    return seen;
}

std::string padded(int value) {
    std::string digits = std::to_string(value);
    // The size test comes first because 7 - size is unsigned and would wrap to a huge count for
    // longer numbers.
    return std::string(digits.size() < 7 ? 7 - digits.size() : 0, '0') + digits;
}

// The step depends on what is left: 100 while more than 1000 remains, 10 while more than 100
// remains, then 1. From 0 to 1500 it turns to tens at 500 and to ones at 1400. That is 5 + 90 +
// 100 = 195 labels, well within the 400 frames.
TEST(ScoreController, LabelCountsUpByHundredsTensThenOnes) {
    Started s;
    std::vector<std::string> expected;
    for (int v = 100; v <= 500; v += 100) expected.push_back(padded(v));
    for (int v = 510; v <= 1400; v += 10) expected.push_back(padded(v));
    for (int v = 1401; v <= 1500; ++v) expected.push_back(padded(v));
    EXPECT_EQ(countUp(s, 1500), expected);
}

// Scores from inside the routine phase a frame later, as a knocked-out block's flight does.
class ScoresFromARoutine final : public platform::Behaviour {
  public:
    // Set, together with the amount, before begin() is called, as the routine uses both a frame
    // later.
    ScoreController* score = nullptr;
    int amount = 0;
    void begin() { start_routine(scoreNextFrame()); }

  private:
    platform::Routine scoreNextFrame() {
        co_await platform::next_frame();
        score->ScoreIncrease(amount);
    }
};

TEST(ScoreController, CountUpStartedAmidRunningOnesReadsTheirLatestStepAndTheLastWriterShows) {
    Started s;
    auto& scorer = s.scene.create("scorer").add<ScoresFromARoutine>();
    scorer.score = s.score;
    scorer.amount = 5;
    s.score->ScoreIncrease(1500);  // the first count-up shows 100 at once
    scorer.begin();
    ASSERT_EQ(s.label->text, "0000100");

    // Frame 1: the first count-up steps to 200; the second (combo 2: +10) reads 200 and writes 300.
    std::vector<std::string> seen;
    for (int frame = 0; frame < 3; ++frame) {
        s.scene.step(kFrame);
        seen.push_back(s.label->text);
    }
    // After the first frame the label gains 100 a frame and not 200, so the steps of overlapping
    // count-ups do not add up.
    EXPECT_THAT(seen, ElementsAre("0000300", "0000400", "0000500"));
    advance(s.scene, 5);
    // 1500 x 1 from the first event and 5 x 2 from the second.
    EXPECT_EQ(s.score->Score, 1510);
    EXPECT_EQ(s.label->text, "0001510");
}

TEST(ScoreController, LabelShowsSevenDigitsOrMoreWithTheSignAmongThem) {
    constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    struct Case {
        const char* shown;  // the label and the score before an increase of 7: its count-up's first step
        int score;
        const char* then;
    };
    // Label and score start equal, so 7 remains and the first step is 1. The sign takes one of the
    // seven places: -20 steps to "-000019". Longer numbers keep every digit, and the last two rows
    // sit at the ends of the int range.
    const Case cases[] = {
        {"0000000", 0, "0000001"},
        {"12345000", 12345000, "12345001"},
        {"-20", -20, "-000019"},
        {"-1234567", -1234567, "-1234566"},
        {"2147483640", kMost - 7, "2147483641"},
        {"-2147483648", kLeast, "-2147483647"},
    };
    for (const Case& c : cases) {
        Started s;
        s.label->text = c.shown;
        s.score->Score = c.score;
        s.score->ScoreIncrease(7);
        EXPECT_EQ(s.label->text, c.then) << c.shown;
    }
}

// The label is where a count-up reads its starting number, so the whole text has to be an int:
// 99999999999 is too large and "12x" has a tail. Score is added to separately and still gets its 5
// points.
TEST(ScoreController, CountUpThatIsNotANumberStopsWithoutWriting) {
    for (const char* text : {"abc", "", "12x", "99999999999", "- 5"}) {
        SCOPED_TRACE(text);
        Started s;
        s.label->text = text;
        s.score->ScoreIncrease(5);
        advance(s.scene, 0.2f);
        EXPECT_EQ(s.label->text, text);
        EXPECT_EQ(s.score->Score, 5);
    }
}

TEST(ScoreController, CharactersDeathDuringACountUpJumpsTheLabelToTheScore) {
    Started s;
    auto& character = s.scene.create("character").add<CharactorControl>();
    // The controller looks at the character's death while counting. Without it the first label for
    // 300 would be "0000010".
    character.PlayerDeath = true;  // dead before its first tick: it never falls
    s.score->ScoreIncrease(300);
    EXPECT_EQ(s.label->text, "0000300");
    s.score->ScoreIncrease(300);
    // 300 x 1 + 300 x 2 = 900, shown at once.
    EXPECT_EQ(s.label->text, "0000900");
    // Cleared so that no later test finds this dead character through the shared instance.
    CharactorControl::instance.reset();
}

TEST(ScoreController, ResetDuringACountUpShowsZeroAndTheCountUpsEnd) {
    Started s;
    s.score->ScoreIncrease(500);
    s.score->ScoreIncrease(500);
    advance(s.scene, 0.1f);
    // Two count-ups are still running here, heading for 500 + 1000 = 1500. Either of them would
    // overwrite the zero if the reset did not end it.
    s.score->ResetScoreAndCombo();
    EXPECT_EQ(s.label->text, "0000000");
    advance(s.scene, 0.5f);
    EXPECT_EQ(s.label->text, "0000000");
}

TEST(ScoreController, ResetWithTheScoreHiddenKeepsTheScoreButClearsTheRun) {
    Started s;
    s.score->ScoreIncrease(4);
    s.score->ScoreIncrease(4);
    s.score->BlockIncrease();
    // Long enough for the label to reach 4 + 8 = 12, yet shorter than the chain window, so the
    // combo is still 2 when the reset clears it.
    advance(s.scene, 0.5f);
    s.holder->set_active(false);
    platform::log::Capture log;
    s.score->ResetScoreAndCombo();
    // With the holder inactive the reset leaves Score and its label alone, while combo, best combo
    // and block count go back to 0.
    EXPECT_EQ(s.score->Score, 12);
    EXPECT_EQ(s.label->text, "0000012");
    EXPECT_EQ(s.score->Combo, 0);
    EXPECT_EQ(s.score->MaxCombo, 0);
    EXPECT_EQ(s.score->BlockCount, 0);
    EXPECT_TRUE(log.contains("Cookies is cancel"));
}

TEST(ScoreController, BlockIncreaseCountsTheRunsBlocks) {
    Started s;
    s.score->BlockIncrease();
    s.score->BlockIncrease();
    EXPECT_EQ(s.score->BlockCount, 2);
}

TEST(ScoreController, FirstControllerPublishedStays) {
    Started s;
    s.scene.create("second").add<ScoreController>();
    EXPECT_EQ(ScoreController::instance.get(), s.score);
    s.scene.remove(s.score->object());
    s.scene.step(kFrame);
    // The second controller is still in the scene but does not take the place of the removed one.
    EXPECT_FALSE(ScoreController::instance);
}

}  // namespace
