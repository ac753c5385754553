/*
 * Shows and hides one screen object, with a click sound only when its state really changes.
 */
#include "game/flow/menu_screen.h"

#include "game/audio/sound_control.h"
#include "game/audio/sound_names.h"

namespace {
void Click() {
    if (SoundControl* sound = SoundControl::instance.get()) sound->PlaySound(sound_name::kButtonClick);
}
}  // namespace

void MenuScreen::Open() {
    platform::Object* o = screen.get();
    // Opening an open screen does nothing, so a repeated press makes no second click.
    if (!o || o->active_self()) return;
    Click();
    o->set_active(true);
}

void MenuScreen::Close() {
    platform::Object* o = screen.get();
    if (!o || !o->active_self()) return;
    Click();
    o->set_active(false);
}

bool MenuScreen::shown() const {
    const platform::Object* o = screen.get();
    // Unlike the checks above, this is false when a parent of the screen is hidden.
    return o && o->active_in_scene();
}
