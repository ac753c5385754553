/*
 * Copies the comfort settings into two switches on opening and copies a changed switch back
 * through the settings' setters. Without a ComfortSettings instance neither direction does
 * anything.
 */
#include "game/comfort/comfort_options.h"

#include "game/comfort/comfort_settings.h"
#include "platform/ui/switch.h"

void ComfortOptions::on_activated() {
    const ComfortSettings* settings = ComfortSettings::instance.get();
    if (!settings) return;
    // The change events this raises find the value already in force and store nothing.
    if (platform::Switch* s = LeftHanded.get()) s->set_is_on(settings->LeftHanded());
    if (platform::Switch* s = ReduceMotion.get()) s->set_is_on(settings->ReduceMotion());
}

void ComfortOptions::SaveLeftHanded() {
    ComfortSettings* settings = ComfortSettings::instance.get();
    if (platform::Switch* s = LeftHanded.get(); s && settings) settings->SetLeftHanded(s->is_on());
}

void ComfortOptions::SaveReduceMotion() {
    ComfortSettings* settings = ComfortSettings::instance.get();
    // A choice that differs from the value in force is stored, and from then on the system's
    // preference no longer counts.
    if (platform::Switch* s = ReduceMotion.get(); s && settings) settings->SetReduceMotion(s->is_on());
}
