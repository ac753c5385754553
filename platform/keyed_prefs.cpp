/*
 * Loads the preferences on construction from the main key, else from its backup, else from what
 * can be salvaged of damaged text, and writes them out in save(). main_text_ and backup_text_
 * track what the two keys are known to hold, which decides whether save() first moves the main
 * text to the backup. Damaged text must be copied aside before it may be overwritten; when that
 * fails, may_write_ goes false and no later save writes.
 */
#include "platform/keyed_prefs.h"

#include "platform/log.h"
#include "platform/pref_recovery.h"
#include "platform/pref_text.h"

namespace platform {

KeyedPrefStore::KeyedPrefStore(TextStorage& storage, std::string key, PrefTypes types)
    : storage_(storage), key_(std::move(key)), backup_(key_ + ".bak"), types_(std::move(types)) {
    load();
}

void KeyedPrefStore::load() {
    if (!storage_.available()) {
        // Set here so that later failing saves do not log a second time.
        warned_ = true;
        log::warning(
            "prefs: this page may not use local storage (private browsing?); progress lasts until it closes");
        return;
    }
    const std::optional<std::string> main = storage_.get(key_);
    const PrefText read = main ? parse_pref_text(*main, types_) : PrefText{};
    // The backup is not read on this path, so backup_text_ stays empty and the next save writes
    // the backup from main_text_.
    if (main && read.intact()) {
        main_text_ = format_pref_text(read.values);
        replace_values(read.values);
        return;
    }
    const std::optional<std::string> backup = storage_.get(backup_);
    const PrefText older = backup ? parse_pref_text(*backup, types_) : PrefText{};
    if (!main && !backup) return;  // a first visit
    // main_text_ stays empty here, so the next save leaves the good backup alone and writes only
    // the main key.
    if (!main && older.intact()) {
        backup_text_ = format_pref_text(older.values);
        replace_values(older.values);
        log::warning("prefs: local storage '" + key_ + "' is missing; loaded its previous generation '" +
                     backup_ + "'");
        return;
    }
    // Damaged: the main value, or with the main value missing its previous generation.
    const std::string& damaged_key = main ? key_ : backup_;
    const std::string& damaged_text = main ? *main : *backup;
    const PrefText& damaged = main ? read : older;
    std::string reason = damaged.problem + "; ";
    if (main && backup && older.intact()) {
        replace_values(older.values);
        backup_text_ = format_pref_text(older.values);
        reason += "loaded the previous generation '" + backup_ + "' whole (" + key_list(older.values) + ")";
    } else {
        const Salvage kept = salvage(damaged, main ? older : PrefText{});
        reason += "no intact previous generation: salvaged " + std::to_string(damaged.values.size()) +
                  " keys (" + key_list(damaged.values) + ")";
        if (!kept.from_older.empty())
            reason += " and from the damaged previous generation " + key_list(kept.from_older);
        replace_values(kept.values);
        // With both texts damaged, each needs its copy first, because later saves replace the
        // backup as well as the main key.
        if (main && backup && !keep_damaged(*backup, backup_, older.problem)) return;
    }
    if (!keep_damaged(damaged_text, damaged_key, reason)) return;
    // main_text_ is still empty, so this save puts the recovered values in the main key without
    // moving the damaged text into the backup.
    save();
}

bool KeyedPrefStore::keep_damaged(const std::string& text, const std::string& from,
                                  const std::string& reason) {
    const DamagedCopy plan = plan_damaged_copy(from, storage_.keys());
    std::string failure = "every key to keep it under is taken";
    // Tries up to 100 numbers, stepping past those taken: from 3, with 3 in use, it goes on to 4.
    // A refused write ends the search at once.
    for (long long n = plan.number; n < plan.number + 100; ++n) {
        const std::string aside = damaged_name(from, n);
        if (storage_.get(aside)) continue;
        failure = storage_.set(aside, text);
        if (!failure.empty()) break;
        // Older copies go only after the new one is stored, so a failed write costs none of them.
        for (const std::string& old : plan.to_remove) storage_.remove(old);
        log::error("prefs: local storage '" + from + "' is damaged (" + reason + "); kept it as '" + aside +
                   "'");
        return true;
    }
    may_write_ = false;
    log::error("prefs: local storage '" + from + "' is damaged (" + reason +
               ") and could not be kept aside (" + failure + "); it will not be overwritten");
    return false;
}

void KeyedPrefStore::save() {
    if (!may_write_) {
        if (!warned_)
            log::error("prefs: not saving: the damaged value in local storage could not be kept aside");
        warned_ = true;
        return;
    }
    const std::string text = format_pref_text(values());
    // The value in place becomes the previous generation first; each write is whole, so at every moment
    // both keys hold a good state.
    if (!main_text_.empty() && main_text_ != backup_text_) {
        // With A in main, Z in the backup and B to save, the backup becomes A and then main
        // becomes B. If the first write fails, main keeps A; if the second fails, a retry finds
        // the backup already holding A and skips it.
        if (const std::string failure = storage_.set(backup_, main_text_); !failure.empty())
            return failed(failure);
        backup_text_ = main_text_;
    }
    if (const std::string failure = storage_.set(key_, text); !failure.empty()) return failed(failure);
    main_text_ = text;
    warned_ = false;
}

void KeyedPrefStore::failed(const std::string& reason) {
    if (!warned_)
        log::error("prefs: cannot save to local storage (" + reason + "); progress is kept in memory");
    warned_ = true;
}

}  // namespace platform
