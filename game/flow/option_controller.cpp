/*
 * Ties the options dialog to the store and the run. Being shown pauses the run, if PausesRun is
 * set, and loads the switches from the store; each switch's change event then writes its own value
 * back. Resume, Restart and MainMenu close the dialog first and hand the rest to the GameManager.
 */
#include "game/flow/option_controller.h"

#include "game/flow/game_manager.h"
#include "game/flow/hint_coach.h"
#include "game/input/swipe_detector.h"
#include "game/persistence/save_system.h"
#include "platform/ui/switch.h"

void Option_Controller::on_activated() {
    if (PausesRun) {
        if (GameManager* manager = GameManager::instance.get()) manager->PauseGame();
        if (SwipeDetector* detector = SwipeDetector::instance.get()) detector->canSwipe = false;
    }
    Save_system* save = Save_system::instance.get();
    // The pause above does not depend on the store; without one the switches just keep their
    // positions.
    if (!save) return;
    if (platform::Switch* s = SFX.get()) s->set_is_on(save->Load_SoundEffect());
    if (platform::Switch* s = Music.get()) s->set_is_on(save->Load_Music());
    if (platform::Switch* s = Vibrate.get()) s->set_is_on(save->Load_Vibrate());
    // The default of 1 must match the one in HintCoach::Reload and SaveHints, or the switch would
    // disagree with the hints until a value is stored.
    if (platform::Switch* s = Hints.get()) s->set_is_on(save->LoadInt(Save_system::kHints, 1) != 0);
}

void Option_Controller::Resume() {
    CloseDialog();
    if (GameManager* manager = GameManager::instance.get()) manager->UnPauseGame();
}

void Option_Controller::Restart() {
    CloseDialog();
    if (GameManager* manager = GameManager::instance.get()) manager->RestartGame();
}

void Option_Controller::MainMenu() {
    CloseDialog();
    if (GameManager* manager = GameManager::instance.get()) manager->MainMenuGame();
}

void Option_Controller::SaveSoundEffect() {
    Save_system* save = Save_system::instance.get();
    if (platform::Switch* s = SFX.get(); s && save) save->Save_SoundEffect(s->is_on());
}

void Option_Controller::SaveMusic() {
    Save_system* save = Save_system::instance.get();
    if (platform::Switch* s = Music.get(); s && save) save->Save_Music(s->is_on());
}

void Option_Controller::SaveVibrate() {
    Save_system* save = Save_system::instance.get();
    if (platform::Switch* s = Vibrate.get(); s && save) save->Save_Vibrate(s->is_on());
}

void Option_Controller::SaveHints() {
    Save_system* save = Save_system::instance.get();
    // Written only when the switch differs from the stored value, with a missing value counting as
    // on.
    if (platform::Switch* s = Hints.get();
        s && save && s->is_on() != (save->LoadInt(Save_system::kHints, 1) != 0))
        save->SaveInt(Save_system::kHints, s->is_on() ? 1 : 0);
    // The coach works from a cached copy, so without this a change made during a run would not
    // reach it until its next Reload.
    if (HintCoach* coach = HintCoach::instance.get()) coach->Reload();
}

// The background is a separate object and has to be hidden along with the dialog.
void Option_Controller::CloseDialog() {
    object().set_active(false);
    if (platform::Object* background = BlockBackground.get()) background->set_active(false);
}
