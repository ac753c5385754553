#pragma once
// The spine of a run: switches between the main menu and play, starts, restarts and ends runs, pauses
// through the time scale, shows the revive and result dialogs, and holds the in-memory counts of coins
// and items that mirror the store. Every step of a start or reset is a call into the piece that owns it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/persistence/save_system.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/object.h"

struct Item;
class BackgroundGenerator;
class BlockController;
class BoosterShowTime;
class CameraFollow;
class CameraShake;
class CharactorControl;
class FlyingKnifeGenerator;
class ScoreController;
class Spike_Handler;
class SwipeDetector;

class GameManager final : public platform::Behaviour {
  public:
    // Mirrors of the store, each saved by whoever changes it.
    int Coin = 0;
    int HealthPotion = 0;
    int ScoreBooster = 0;
    int BoostStarter = 0;
    int Revive = 0;

    platform::Handle<platform::Object> Dialog_Revive;
    platform::Handle<platform::Object> Dialog_TotalScore;
    platform::Handle<platform::Object> BlackScreen;  // dims the run behind those two dialogs
    std::vector<std::shared_ptr<::Item>> Item;       // the shop's four items, in ItemName order
    platform::Handle<platform::Object> Cookies;      // uses a score booster
    platform::Handle<platform::Object> Booster;      // starts a boost run
    platform::Handle<platform::Object> Potion;       // drinks a health potion
    std::vector<platform::Handle<platform::Object>> MainMenu;
    std::vector<platform::Handle<platform::Object>> Gameplay;
    platform::Handle<CameraFollow> camFollow;
    platform::Handle<CharactorControl> Charactor;
    platform::Handle<Spike_Handler> Spike;
    platform::Handle<BlockController> BlockContainer;
    platform::Handle<BackgroundGenerator> background_gen;
    platform::Handle<ScoreController> ScoreControl;
    platform::Handle<SwipeDetector> swipeDetector;
    std::vector<platform::Handle<platform::Object>>
        DiffcultyPanel;  // entry 0: the level; entry 1: the choice
    platform::Handle<FlyingKnifeGenerator> knifeGenerator;
    platform::Handle<::CameraShake> CamShake;
    platform::Handle<platform::Object> PauseDialog;
    platform::Handle<BoosterShowTime> BoostBanner;  // the boost run's banner, gone with the run

    static inline platform::Handle<GameManager> instance;

    // A replay's recorder and player: as a run begins, before anything of it is set up, and as its
    // result opens.
    std::function<void()> onRunStarting;
    std::function<void()> onResultShown;

    // The run's column, as its start from PlayGame left it: the random source's state and the level. A
    // restart builds on the column before, so after one the column is not known by these.
    std::uint64_t RunSeed = 0;
    int RunLevel = 0;
    bool RunColumnKnown = false;
    double RunStartTime = 0;  // scaled seconds, as the scene's clock stood at the start

    void PlayGame();
    void RestartGame();
    void MainMenuGame();
    void PauseGame();
    void UnPauseGame();
    void ShowRevive();
    void HideRivive();
    void ShowTotalScore();
    void HideTotalScore();
    void LoadItem();
    void LoadState();
    void CheckItem();
    void setItem(Save_system::ItemName itemName, int ItemAmount);
    void setActiveMainMenu(bool Active);
    void setActiveGamePlay(bool Active);
    void CameraShake();

    // The one writer of the time scale: 0 from PauseGame until UnPauseGame, else 2 while the
    // character's boost run is on, else 1. Whatever changes one of those calls it again, so nothing
    // starts the game running under a dialog.
    void RefreshTimeScale();
    bool IsPaused() const { return Paused; }

    static constexpr float kPlayScale = 1;
    static constexpr float kBoostScale = 2;  // a boost run plays at double speed

  protected:
    void on_created() override;
    void on_removed() override;
    void on_start() override;

  private:
    void CancelBoost();
    void SetSwipe(bool on, bool throughInstance);
    // What a run from the menu and a restart share, from the spike on: `buildColumn` is the column's
    // FirstSetup or its ResetBlock.
    void ResetRun(void (BlockController::*buildColumn)());
    FlyingKnifeGenerator* knives() const;
    int StoredCount(Save_system::ItemName item) const;

    bool Paused = false;
};
