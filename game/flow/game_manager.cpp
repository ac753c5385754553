/*
 * Moves the game between menu, run, pause and dialogs by calling into the pieces it holds handles
 * to. PlayGame and RestartGame share ResetRun and differ in how the column is built; MainMenuGame
 * undoes a run. Pausing is one flag, Paused, which RefreshTimeScale combines with the character's
 * boost to set the clock. The handles are tested before use, so a scene lacking a piece skips that
 * step.
 */
#include "game/flow/game_manager.h"

#include "game/blocks/block_controller.h"
#include "game/character/charactor_control.h"
#include "game/economy/item.h"
#include "game/hazards/flying_knife_generator.h"
#include "game/hazards/spike_handler.h"
#include "game/input/swipe_detector.h"
#include "game/instance.h"
#include "game/presentation/background_generator.h"
#include "game/presentation/booster_show_time.h"
#include "game/presentation/camera_follow.h"
#include "game/presentation/camera_shake.h"
#include "game/scoring/score_controller.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace {

void SetActive(const platform::Handle<platform::Object>& handle, bool active) {
    if (platform::Object* o = handle.get()) o->set_active(active);
}

}  // namespace

void GameManager::on_created() {
    publishInstance(instance, *this);
}

void GameManager::on_removed() {
    withdrawInstance(instance, *this);
}

void GameManager::on_start() {
    if (Spike_Handler* spike = Spike.get()) spike->HideSpike();
    // Both loads copy the store into memory: the amounts on the shop's items, then the coin and
    // item counts held here.
    LoadItem();
    LoadState();
    RefreshTimeScale();
}

void GameManager::PlayGame() {
    // Called ahead of the lines below, so whatever the listener does to the random source is
    // already in the state noted as RunSeed.
    if (onRunStarting) onRunStarting();
    // Has to be noted before ResetRun builds the column; once numbers are drawn, the state no
    // longer leads to the same column.
    RunSeed = scene().random().state();
    // Without a store RunLevel keeps its last value.
    if (Save_system* save = Save_system::instance.get()) RunLevel = static_cast<int>(save->LoadDifficulty());
    RunColumnKnown = true;
    RunStartTime = scene().time().time;
    setActiveMainMenu(false);
    setActiveGamePlay(true);
    CheckItem();
    if (BlockController* column = BlockContainer.get()) column->set_enabled(true);
    UnPauseGame();
    ResetRun(&BlockController::FirstSetup);
}

void GameManager::RestartGame() {
    // The restart goes through ResetBlock and notes no new state, so RunSeed no longer describes
    // the column; a result after this offers no challenge.
    RunColumnKnown = false;
    CheckItem();
    UnPauseGame();
    CancelBoost();
    ResetRun(&BlockController::ResetBlock);
}

// Takes the column's build step as a member pointer, so the order of the other resets is the same
// for a fresh start and a restart.
void GameManager::ResetRun(void (BlockController::*buildColumn)()) {
    if (Spike_Handler* spike = Spike.get()) spike->ResetSpikeToOrigin(false);
    if (BackgroundGenerator* background = background_gen.get()) background->resetBackground();
    if (CharactorControl* character = Charactor.get()) {
        character->resetPosition();
        character->resetLife();
    }
    if (BlockController* column = BlockContainer.get()) (column->*buildColumn)();
    if (ScoreController* score = ScoreControl.get()) score->ResetScoreAndCombo();
    if (FlyingKnifeGenerator* k = knives()) k->ResetKnife();
    // Through the scene's handle, where UnPauseGame goes through the published instance; a start
    // or restart thus turns swiping on by both routes.
    SetSwipe(true, false);
}

void GameManager::MainMenuGame() {
    // Lifts the pause first, so the menu does not open on a stopped clock. This also turns swiping
    // on, which is why it is turned off again further down.
    UnPauseGame();
    setActiveGamePlay(false);
    setActiveMainMenu(true);
    if (FlyingKnifeGenerator* k = knives()) k->ClearAllObject();
    if (BlockController* column = BlockContainer.get()) {
        column->HideBlock();
        column->ResetSpawPosition();
    }
    if (Spike_Handler* spike = Spike.get()) spike->HideSpike();
    if (BackgroundGenerator* background = background_gen.get()) background->HideAndReset();
    if (ScoreController* score = ScoreControl.get()) score->DoubleScore_Cancel();
    CancelBoost();
    if (BoosterShowTime* banner = BoostBanner.get()) banner->Hide();
    // Brings the difficulty panel back to showing the level, in case the choice was left open; the
    // size test allows for a list with fewer entries.
    for (std::size_t i = 0; i < DiffcultyPanel.size() && i < 2; ++i) SetActive(DiffcultyPanel[i], i == 0);
    SetSwipe(false, true);
    if (CharactorControl* character = Charactor.get()) character->resetPosition();
    if (ScoreController* score = ScoreController::instance.get()) score->ResetScoreAndCombo();
    if (CameraFollow* follow = camFollow.get()) follow->Reset();
}

void GameManager::PauseGame() {
    Paused = true;
    RefreshTimeScale();
    SetSwipe(false, true);
}

void GameManager::UnPauseGame() {
    SetSwipe(true, true);
    // The flag has to change before the refresh, which reads it.
    Paused = false;
    RefreshTimeScale();
}

void GameManager::RefreshTimeScale() {
    const CharactorControl* character = CharactorControl::instance.get();
    // The pause outranks the boost: pausing in a boost run gives 0, and unpausing gives 2 again if
    // the boost is still on, with nothing to remember in between.
    scene().time().time_scale = Paused ? 0 : character && character->Boosting ? kBoostScale : kPlayScale;
}

void GameManager::ShowRevive() {
    // Pauses before the dialog appears; HideRivive lifts the pause again, back to the boost's
    // speed if one is on.
    PauseGame();
    SetActive(Dialog_Revive, true);
    SetActive(BlackScreen, true);
}

void GameManager::HideRivive() {
    UnPauseGame();
    SetActive(Dialog_Revive, false);
    SetActive(BlackScreen, false);
}

void GameManager::ShowTotalScore() {
    PauseGame();
    // The dialog's opening counts the play and records the run (best, history, depth): one save.
    platform::PrefStore::Batch together(scene().prefs());
    SetActive(Dialog_TotalScore, true);
    SetActive(BlackScreen, true);
    // Comes after the dialog is active, so its opening code has run by then, and still inside the
    // batch, which lasts to the end of this method.
    if (onResultShown) onResultShown();
}

void GameManager::HideTotalScore() {
    UnPauseGame();
    SetActive(Dialog_TotalScore, false);
    SetActive(BlackScreen, false);
}

void GameManager::LoadItem() {
    Save_system* save = Save_system::instance.get();
    if (!save) return;
    // The position in the list is the item's number in the store, so reordering Item would load
    // the wrong amounts; empty entries are skipped.
    for (std::size_t i = 0; i < Item.size(); ++i)
        if (Item[i]) Item[i]->current_amount = save->Load_itemAmount(static_cast<int>(i));
}

void GameManager::LoadState() {
    Save_system* save = Save_system::instance.get();
    if (!save) return;
    Coin = save->Load_coin();
    HealthPotion = StoredCount(Save_system::ItemName::HealthPotion);
    ScoreBooster = StoredCount(Save_system::ItemName::ScoreBooster);
    BoostStarter = StoredCount(Save_system::ItemName::BoostStarter);
    Revive = StoredCount(Save_system::ItemName::Revive);
}

void GameManager::CheckItem() {
    // The buttons go by the stored counts, not the mirrors above, so a mirror that lags behind
    // does not affect them.
    SetActive(Booster, StoredCount(Save_system::ItemName::BoostStarter) > 0);
    SetActive(Cookies, StoredCount(Save_system::ItemName::ScoreBooster) > 0);
    const CharactorControl* character = CharactorControl::instance.get();
    // Needs both a potion in the store and a heart missing; with no character the button stays
    // hidden.
    SetActive(Potion, StoredCount(Save_system::ItemName::HealthPotion) > 0 && character &&
                          character->Heart < CharactorControl::kFullHearts);
}

void GameManager::setItem(Save_system::ItemName itemName, int ItemAmount) {
    // Changes only the count in memory. The caller saves the amount itself, or the next LoadState
    // brings the old one back.
    switch (itemName) {
        case Save_system::ItemName::HealthPotion:
            HealthPotion = ItemAmount;
            break;
        case Save_system::ItemName::ScoreBooster:
            ScoreBooster = ItemAmount;
            break;
        case Save_system::ItemName::BoostStarter:
            BoostStarter = ItemAmount;
            break;
        case Save_system::ItemName::Revive:
            Revive = ItemAmount;
            break;
    }
}

void GameManager::setActiveMainMenu(bool Active) {
    for (const auto& o : MainMenu) SetActive(o, Active);
}

void GameManager::setActiveGamePlay(bool Active) {
    for (const auto& o : Gameplay) SetActive(o, Active);
}

void GameManager::CameraShake() {
    // The leading :: is needed because inside this class CameraShake names this method, which
    // hides the type.
    if (::CameraShake* shake = CamShake.get()) shake->shakeDuration = ::CameraShake::kJoltSeconds;
}

void GameManager::CancelBoost() {
    // The character's own cancel, so its boost routines end with it; without one, still time scale 1.
    if (CharactorControl* character = CharactorControl::instance.get())
        character->CancelBoost();
    else
        RefreshTimeScale();
}

void GameManager::SetSwipe(bool on, bool throughInstance) {
    SwipeDetector* detector = throughInstance ? SwipeDetector::instance.get() : swipeDetector.get();
    if (detector) detector->canSwipe = on;
}

FlyingKnifeGenerator* GameManager::knives() const {
    // The launcher may be set in the scene or only publish itself.
    if (FlyingKnifeGenerator* set = knifeGenerator.get()) return set;
    return FlyingKnifeGenerator::instance.get();
}

int GameManager::StoredCount(Save_system::ItemName item) const {
    Save_system* save = Save_system::instance.get();
    // No store counts as owning none, so the item buttons hide instead of failing.
    return save ? save->Load_itemAmount(item) : 0;
}
