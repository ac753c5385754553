/*
 * Takes the result dialog's coins on a press, then starts the next run one frame later from a
 * routine, with Pending covering the gap.
 */
#include "game/flow/play_again.h"

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/flow/game_manager.h"
#include "game/flow/total_score_dialog.h"

void PlayAgain::Press() {
    TotalScore_Dialog* result = dialog.get();
    if (Pending || !result || !result->object().active_in_scene()) return;
    if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kButtonClick);
    // A refusal leaves Pending clear, so the button can be pressed again.
    if (!result->PlayAgainWithMoney()) return;
    Pending = true;
    start_routine(StartNextRun());
}

platform::Routine PlayAgain::StartNextRun() {
    co_await platform::next_frame();
    // Cleared before the run starts, so that PauseControl can pause it.
    Pending = false;
    // By the menu and its play control in one step: the menu is never drawn.
    if (GameManager* manager = GameManager::instance.get()) {
        manager->MainMenuGame();
        manager->HideTotalScore();
        manager->PlayGame();
    }
}
