/*
 * Reads and writes the two comfort switches straight from the preference store, with no cached
 * copy, so a reader sees a change once it is written. The free functions at the end spare their
 * callers the instance check.
 */
#include "game/comfort/comfort_settings.h"

#include "game/instance.h"
#include "platform/motion_preference.h"
#include "platform/prefs.h"
#include "platform/scene.h"

void ComfortSettings::on_created() {
    publishInstance(instance, *this);
}

void ComfortSettings::on_removed() {
    withdrawInstance(instance, *this);
}

bool ComfortSettings::LeftHanded() const {
    return Read(kLeftHandedKey, false);
}

bool ComfortSettings::ReduceMotion() const {
    return Read(kReduceMotionKey, scene().system<platform::MotionPreference>().reduce());
}

void ComfortSettings::SetLeftHanded(bool on) {
    if (on != LeftHanded()) Write(kLeftHandedKey, on);
}

void ComfortSettings::SetReduceMotion(bool on) {
    // Compared with the value in force, not the stored one: with no key and a system that asks for
    // reduced motion, setting true writes nothing and the system is still followed.
    if (on != ReduceMotion()) Write(kReduceMotionKey, on);
}

bool ComfortSettings::Read(const char* key, bool missing) const {
    const platform::PrefStore& prefs = scene().prefs();
    // As the other switches: 1 is on, anything else stored is off.
    return prefs.has_key(key) ? prefs.get_int(key, 0) == 1 : missing;
}

void ComfortSettings::Write(const char* key, bool on) {
    platform::PrefStore& prefs = scene().prefs();
    prefs.set_int(key, on ? 1 : 0);
    prefs.flush();
    // Raised last, so a listener that reads back gets the new value.
    on_changed.raise();
}

bool leftHandedLayout() {
    const ComfortSettings* settings = ComfortSettings::instance.get();
    return settings && settings->LeftHanded();
}

bool reducedMotion() {
    const ComfortSettings* settings = ComfortSettings::instance.get();
    return settings && settings->ReduceMotion();
}
