/*
 * Each frame the menu's visibility and the saved level are compared with those last seen, and the
 * level's best replay is loaded anew only when the menu has just opened or the level differs. What
 * was loaded is kept, so the click hands it on without reading again.
 */
#include "game/replay/watch_best.h"

#include "game/persistence/save_system.h"
#include "game/replay/best_replay.h"
#include "platform/log.h"
#include "platform/replay/replay_shelf.h"
#include "platform/replay/watch_desk.h"
#include "platform/scene.h"

void WatchBest::on_frame() {
    platform::Object* button = Btn_WatchBest.get();
    Save_system* save = Save_system::instance.get();
    // The parent stands for the menu here, because Refresh switches the button itself off.
    if (!button || !button->parent() || !save) return;
    // Looked at again as the menu opens (a run may have set a new best) and when the level changes.
    const bool menu = button->parent()->active_in_scene();
    const int level = static_cast<int>(save->LoadDifficulty());
    if (menu && (!menuShown_ || level != level_)) Refresh(level);
    menuShown_ = menu;
}

void WatchBest::Refresh(int level) {
    level_ = level;
    std::string why;
    best_ = best_replay::Load(scene(), level, why);
    // insert reports true only for a level not yet in the set, so repeated failures log once.
    if (!best_ && !why.empty() && reported_.insert(level).second)
        platform::log::error(
            "replay: " +
            scene().system<platform::replay::ShelfSlot>().shelf().file(best_replay::Name(level)).string() +
            ": the level's best run cannot be watched and is left alone: " + why);
    Btn_WatchBest->set_active(best_ && scene().system<platform::replay::WatchDesk>().offered);
}

void WatchBest::Watch() {
    if (best_) scene().system<platform::replay::WatchDesk>().watch(*best_);
}
