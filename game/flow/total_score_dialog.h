#pragma once
// Closes a run: counts the play, turns the score into coins at the difficulty's rate, asks for fresh
// adverts, then counts the score, best combo and coins up on screen a step per frame with a tick. It runs
// while the game is paused, so nothing here waits on scaled time.

#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace platform {
class UiText;
}
class AdsManager;

class TotalScore_Dialog final : public platform::Behaviour {
  public:
    platform::Handle<AdsManager> adsManager;
    platform::Handle<platform::UiText> txt_Score;
    platform::Handle<platform::UiText> txt_MaxCombo;
    platform::Handle<platform::UiText> txt_Money;
    platform::Handle<platform::Object> Btn_DoubleMoney;
    platform::Handle<platform::Object> Btn_MainMenu;
    platform::Handle<platform::Object> Btn_Retry;  // may be empty; shown with Btn_DoubleMoney

    int CalculateBlockCoin() const;
    void DoubleMoney();
    void MainMenuWithMoney();
    // PlayAgain's tap: credits the coins as Btn_MainMenu does, without an advert or a click, and closes
    // the dialog over the dead run with swiping off; PlayAgain starts the next run a frame later. False
    // when the dialog was already left.
    bool PlayAgainWithMoney();
    // Btn_WatchTheirs' tap: credits the coins and goes to the menu as Btn_MainMenu does, without an
    // advert, before the game's scene is put away for the watch. False when the dialog was already left.
    bool LeaveWithMoney();
    // A tap on the card while the figures count: they show their totals at once, and the controls
    // that follow the count come on this frame. Nothing is credited here.
    void SkipCount();

    // The coins the run earned, as taken at the opening.
    int blockCoin() const { return BlockCoin; }

  protected:
    void on_activated() override;

  private:
    platform::Routine ScoreCalculation();
    bool TakeCoins(int amount);
    void ShowTotals();

    int Score = 0;
    int MaxCombo = 0;
    int BlockCoin = 0;
    int CountScore = 0;
    int CountMaxCombo = 0;
    int CountBlockCoin = 0;
    bool Counting = false;
    bool Skipping = false;
};
