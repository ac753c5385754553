#pragma once
// What the flow shows at this moment, for the behaviours that follow a run from beside it (the hints, the
// daily column, a challenge) rather than drive it.

#include "game/flow/game_manager.h"
#include "platform/handle.h"
#include "platform/object.h"

inline bool shownInScene(const platform::Handle<platform::Object>& o) {
    return o && o->active_in_scene();
}

inline bool menuShown(const GameManager& manager) {
    return !manager.MainMenu.empty() && shownInScene(manager.MainMenu.front());
}

inline bool resultShown(const GameManager& manager) {
    return shownInScene(manager.Dialog_TotalScore);
}

// A run's own screen, with none of its dialogs over it.
inline bool runOnScreen(const GameManager& manager) {
    if (manager.Gameplay.empty() || !shownInScene(manager.Gameplay.front())) return false;
    return !shownInScene(manager.Dialog_Revive) && !resultShown(manager) &&
           !shownInScene(manager.PauseDialog);
}
