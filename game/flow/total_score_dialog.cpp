/*
 * Runs the result dialog from opening to exit: on_activated copies the run's figures, works out
 * the coins and starts ScoreCalculation, which raises the shown counters one after another and
 * then brings in the buttons. The coins paid come from BlockCoin, fixed at the opening, so the
 * counters are for display alone. SkipCount merely sets a flag that the routine notices when it
 * next resumes. The exits credit coins only while the dialog is active and then have the game
 * manager hide it, which keeps one opening from paying twice.
 */
#include "game/flow/total_score_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "game/ads/ads_manager.h"
#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/economy/coin_handler.h"
#include "game/flow/game_manager.h"
#include "game/input/swipe_detector.h"
#include "game/persistence/save_system.h"
#include "game/scoring/score_controller.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/ui_text.h"

namespace {

constexpr float kMainMenuDelay = 1.5f;  // real seconds from the end of the count to the way to the menu

// The widths in the formats are minimums, so a longer number prints in full; an int needs at most
// eleven characters, well within the buffer.
void Write(const platform::Handle<platform::UiText>& label, const char* format, int value) {
    if (platform::UiText* text = label.get()) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, format, value);
        text->text = buffer;
    }
}

void Tick() {
    if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kScoreCount);
}

void Click() {
    if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kButtonClick);
}

void SetActive(const platform::Handle<platform::Object>& handle, bool active) {
    if (platform::Object* o = handle.get()) o->set_active(active);
}

// The step that takes a counter towards its target: the largest of `steps` (big first) that the
// remaining difference is above its threshold for, else 1. Never more than the difference.
struct Step {
    // The comparison is strict: with exactly 1000 coins to go, the step is 10, not 100.
    std::int64_t above;
    int add;
};

template <std::size_t N>
int StepFor(std::int64_t difference, const Step (&steps)[N]) {
    for (const Step& s : steps)
        if (difference > s.above) return s.add;
    return 1;
}

// Each step is smaller than its threshold, so the count cannot overshoot. With 2600 to go it takes
// 4 steps of 500 down to 600, 10 of 50 down to 100, then 100 single steps: 114 frames.
constexpr Step kScoreSteps[] = {{100000, 50000}, {10000, 5000}, {1000, 500}, {100, 50}};
constexpr Step kCoinSteps[] = {{1000, 100}, {100, 10}};

}  // namespace

void TotalScore_Dialog::on_activated() {
    if (Save_system* save = Save_system::instance.get()) save->Save_UserCount();
    CountScore = CountMaxCombo = CountBlockCoin = 0;
    Write(txt_Score, "%08d", 0);
    Write(txt_MaxCombo, "%02d", 0);
    Write(txt_Money, "%04d", 0);
    if (const ScoreController* score = ScoreController::instance.get()) {
        Score = score->Score;
        MaxCombo = score->MaxCombo;
    } else {
        Score = MaxCombo = 0;
    }
    // Has to follow the assignment of Score, which the calculation reads.
    BlockCoin = CalculateBlockCoin();
    if (AdsManager* ads = adsManager.get()) {
        ads->LoadRewardAd();
        ads->CreateAndLoadIntertitialAds();
    }
    SetActive(Btn_DoubleMoney, false);
    SetActive(Btn_MainMenu, false);
    SetActive(Btn_Retry, false);
    Counting = true;
    // Cleared before the routine starts, or a skip left over from the last opening would end this
    // count at once.
    Skipping = false;
    start_routine(ScoreCalculation());
}

int TotalScore_Dialog::CalculateBlockCoin() const {
    Save_system* save = Save_system::instance.get();
    if (!save) return 0;
    float rate = 0;
    switch (save->LoadDifficulty()) {
        case Save_system::DifficultyLevel::Easy:
            rate = 0.0075f;
            break;
        case Save_system::DifficultyLevel::Normal:
            rate = 0.01f;
            break;
        case Save_system::DifficultyLevel::Hard:
            rate = 0.0125f;
            break;
        case Save_system::DifficultyLevel::Impossible:
            rate = 0.015f;
            break;
    }
    // In 32-bit floats, as the rates are given; a score of the 32-bit maximum still fits the result.
    const float coins = std::ceil(rate * static_cast<float>(Score));
    // Rounding up gives any positive score at least one coin at these rates: 250 on Easy is 1.875
    // and pays 2, and 1234 on Hard is 15.425 and pays 16. A zero or negative score pays nothing.
    if (!(coins > 0)) return 0;
    // As a float the largest int rounds up to 2147483648, so the test has to be >= to catch every
    // value the cast could not hold.
    return coins >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(coins);
}

// Each loop tests Skipping before its next step, so once a skip is seen the remaining loops are
// passed over within the same frame.
platform::Routine TotalScore_Dialog::ScoreCalculation() {
    while (CountScore < Score && !Skipping) {
        CountScore += StepFor(std::int64_t{Score} - CountScore, kScoreSteps);
        Write(txt_Score, "%08d", CountScore);
        Tick();
        co_await platform::next_frame();
    }
    while (CountMaxCombo < MaxCombo && !Skipping) {
        CountMaxCombo += 1;
        Write(txt_MaxCombo, "%02d", CountMaxCombo);
        Tick();
        co_await platform::next_frame();
    }
    while (CountBlockCoin < BlockCoin && !Skipping) {
        CountBlockCoin += StepFor(std::int64_t{BlockCoin} - CountBlockCoin, kCoinSteps);
        Write(txt_Money, "%04d", CountBlockCoin);
        Tick();
        co_await platform::next_frame();
    }
    // Needed only after a skip, since loops that run to their end have already written the exact
    // totals.
    if (Skipping) ShowTotals();
    Counting = false;
    // An advert for nothing doubled is no offer.
    SetActive(Btn_DoubleMoney, BlockCoin > 0);
    SetActive(Btn_Retry, true);
    // A skip does not shorten this wait.
    co_await platform::wait_real_seconds(kMainMenuDelay);
    SetActive(Btn_MainMenu, true);
}

void TotalScore_Dialog::SkipCount() {
    if (Counting && object().active_in_scene()) Skipping = true;
}

void TotalScore_Dialog::ShowTotals() {
    // The larger value is kept so that a negative total leaves the counter at 0 rather than
    // pulling it below.
    CountScore = std::max(CountScore, Score);
    CountMaxCombo = std::max(CountMaxCombo, MaxCombo);
    CountBlockCoin = std::max(CountBlockCoin, BlockCoin);
    Write(txt_Score, "%08d", CountScore);
    Write(txt_MaxCombo, "%02d", CountMaxCombo);
    Write(txt_Money, "%04d", CountBlockCoin);
}

void TotalScore_Dialog::DoubleMoney() {
    Click();
    // Above 1073741823 doubling would overflow an int, so the payment stops at the largest int.
    TakeCoins(BlockCoin > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max()
                                                              : 2 * BlockCoin);
}

void TotalScore_Dialog::MainMenuWithMoney() {
    if (AdsManager* ads = adsManager.get()) ads->ShowInterAds();
    Click();
    TakeCoins(BlockCoin);
}

bool TotalScore_Dialog::LeaveWithMoney() {
    Click();
    return TakeCoins(BlockCoin);
}

// Credits the coins itself instead of calling TakeCoins, because that would also send the game to
// the main menu.
bool TotalScore_Dialog::PlayAgainWithMoney() {
    if (!object().active_in_scene()) return false;
    if (Coin_Handler* wallet = Coin_Handler::Instance.get()) wallet->AddCoin(BlockCoin);
    if (GameManager* manager = GameManager::instance.get()) manager->HideTotalScore();
    // The run behind is dead: nothing to swipe at until the next one begins.
    if (SwipeDetector* detector = SwipeDetector::instance.get()) detector->canSwipe = false;
    return true;
}

bool TotalScore_Dialog::TakeCoins(int amount) {
    // Once per opening: a second way out in the same frame finds the dialog already closed.
    if (!object().active_in_scene()) return false;
    platform::PrefStore::Batch together(scene().prefs());  // the coins and whatever leaving stores
    if (Coin_Handler* wallet = Coin_Handler::Instance.get()) wallet->AddCoin(amount);
    if (GameManager* manager = GameManager::instance.get()) {
        manager->MainMenuGame();
        manager->HideTotalScore();
    }
    return true;
}
