#include "game/flow/play_again.h"

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/flow/game_manager.h"
#include "game/flow/total_score_dialog.h"

void PlayAgain::Press() {
    const TotalScore_Dialog* result = dialog.get();
    if (Pending || !result || !result->object().active_in_scene()) return;
    if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kButtonClick);
    Pending = true;
    // The dialog stays on screen for this one frame; the run behind it is dead and goes nowhere.
    if (GameManager* manager = GameManager::instance.get()) manager->UnPauseGame();
    start_routine(StartNextRun());
}

platform::Routine PlayAgain::StartNextRun() {
    co_await platform::next_frame();
    Pending = false;
    if (TotalScore_Dialog* result = dialog.get()) result->PlayAgainWithMoney();
}
