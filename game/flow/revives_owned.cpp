/*
 * Writes the count once per activation and leaves the text alone when the label or the manager is
 * gone.
 */
#include "game/flow/revives_owned.h"

#include <string>

#include "game/flow/game_manager.h"
#include "platform/ui/ui_text.h"

void RevivesOwned::on_activated() {
    const GameManager* manager = GameManager::instance.get();
    if (platform::UiText* t = text.get(); t && manager)
        t->text = "Revives owned: " + std::to_string(manager->Revive);
}
