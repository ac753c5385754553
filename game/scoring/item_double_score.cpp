// The score booster: doubles every point for DoubleTime minutes of scaled time, shown by a draining
// ring. Operations of ScoreController kept apart from the score and combo.

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"
#include "game/flow/game_manager.h"
#include "game/live_object.h"
#include "game/persistence/save_system.h"
#include "game/scoring/score_controller.h"
#include "platform/log.h"
#include "platform/scene.h"

void ScoreController::Item_DoubleScore() {
    GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    const int owned = manager->ScoreBooster;
    // A button still showing without a booster (or pressed twice in one frame) spends nothing.
    if (owned <= 0) {
        if (platform::Object* button = manager->Cookies.get()) button->set_active(false);
        return;
    }
    manager->ScoreBooster = owned - 1;
    if (Save_system* save = Save_system::instance.get())
        save->Save_item(Save_system::ItemName::ScoreBooster, manager->ScoreBooster);
    if (owned <= 1)
        if (platform::Object* button = manager->Cookies.get()) button->set_active(false);
    if (liveObject(Temp_doublescore)) DoubleScore_Cancel();
    if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kCookieUse);
    CookiesValue = 2;
    if (platform::Object* parent = DoubleScorePosition.get(); parent && DoubleScorePrefab)
        Temp_doublescore = scene().instantiate(DoubleScorePrefab, *parent).handle();
}

void ScoreController::DoubleScore_Cancel() {
    if (platform::Object* ring = liveObject(Temp_doublescore)) scene().remove(*ring);
    CookiesValue = 1;
    platform::log::info("Cookies is cancel");
}
