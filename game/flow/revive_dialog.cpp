#include "game/flow/revive_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/character/charactor_control.h"
#include "game/flow/game_manager.h"
#include "game/persistence/save_system.h"
#include "platform/app_events.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

void ReviveDialog::on_activated() {
    StartCountdown = true;
    Time_Countdown = kOfferSeconds;
    ShowDrain();
    platform::log::warning("OnEnabled");
}

void ReviveDialog::on_frame() {
    if (!StartCountdown) return;
    // The offer holds while the app is away: the player cannot answer it from the background.
    if (!scene().system<platform::AppEvents>().focused()) return;
    GameManager* manager = GameManager::instance.get();
    if (Time_Countdown > 0) {
        Time_Countdown -= time().unscaled_delta;
        if (platform::UiText* label = txt_CountDown.get())
            label->text = std::to_string(static_cast<int>(std::ceil(Time_Countdown)));
        ShowDrain();
    } else if (manager) {
        manager->HideRivive();
        manager->ShowTotalScore();
    }
}

void ReviveDialog::ShowDrain() {
    if (platform::UiImage* ring = Ring.get())
        ring->fill_amount = std::clamp(Time_Countdown / kOfferSeconds, 0.0f, 1.0f);
}

void ReviveDialog::Decline() {
    GameManager* manager = GameManager::instance.get();
    if (!manager || !object().active_in_scene()) return;
    manager->HideRivive();
    manager->ShowTotalScore();
}

void ReviveDialog::UseRevive() {
    GameManager* manager = GameManager::instance.get();
    CharactorControl* character = CharactorControl::instance.get();
    // Only a dead character on an open offer, and never a revive the player does not own: a second
    // press in the same frame, or a stored count edited to 0, spends nothing.
    if (!manager || !character || !character->PlayerDeath || !object().active_in_scene()) return;
    if (manager->Revive < 1) {
        platform::log::warning("UseRevive: no revive owned");
        return;
    }
    platform::PrefStore::Batch together(scene().prefs());  // whatever the revive stores: one save
    manager->Revive -= 1;
    if (Save_system* save = Save_system::instance.get())
        save->Save_item(Save_system::ItemName::Revive, manager->Revive);
    manager->UnPauseGame();
    character->ReviveAnimation();
    manager->HideRivive();
}
