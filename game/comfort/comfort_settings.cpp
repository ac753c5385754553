/*
 * Answers whether the left-handed layout and reduced motion are on, from the save store or a
 * fallback, and raises on_changed after a change. Reads go through a small cache kept for each
 * setting.
 */
#include "game/comfort/comfort_settings.h"

#include "game/instance.h"
#include "game/persistence/save_system.h"
#include "platform/motion_preference.h"
#include "platform/scene.h"

void ComfortSettings::on_created() {
    publishInstance(instance, *this);
}

void ComfortSettings::on_removed() {
    withdrawInstance(instance, *this);
}

bool ComfortSettings::LeftHanded() const {
    return Read(Save_system::kLeftHanded, false, leftHanded_);
}

bool ComfortSettings::ReduceMotion() const {
    // Until the player chooses, the platform's own preference decides.
    return Read(Save_system::kReduceMotion, scene().system<platform::MotionPreference>().reduce(),
                reduceMotion_);
}

void ComfortSettings::SetLeftHanded(bool on) {
    if (on != LeftHanded()) Write(Save_system::kLeftHanded, on);
}

void ComfortSettings::SetReduceMotion(bool on) {
    // Choosing the value already in force stores nothing, so an unset switch goes on following the
    // platform.
    if (on != ReduceMotion()) Write(Save_system::kReduceMotion, on);
}

bool ComfortSettings::Read(const char* key, bool missing, Kept& kept) const {
    Save_system* save = Save_system::instance.get();
    const Kept now{true, save ? save->id() : platform::HandleId{}, save ? save->StoreChanges() : 0, missing};
    // The fallback is part of the check: if the platform's preference flips while nothing is
    // stored, the kept answer no longer matches and is worked out again.
    if (kept.valid && kept.save == now.save && kept.changes == now.changes && kept.missing == missing)
        return kept.value;
    kept = now;
    // As the other switches: 1 is on, anything else stored is off.
    kept.value = save && save->HasKey(key) ? save->LoadInt(key, 0) == 1 : missing;
    return kept.value;
}

void ComfortSettings::Write(const char* key, bool on) {
    if (Save_system* save = Save_system::instance.get()) save->SaveInt(key, on ? 1 : 0);
    // Raised after the store is written, so listeners can read the new value back.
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
