/*
 * Asks the character to boost, and swaps this control for the banner only if Boosting is then set.
 */
#include "game/economy/boost_control.h"

void BoostControl::Press() {
    CharactorControl* hero = character.get();
    if (!hero) return;
    hero->Booster();
    if (!hero->Boosting) return;
    if (platform::Object* shown = banner.get()) shown->set_active(true);
    object().set_active(false);
}
