#pragma once
// A preference store kept as text under one key of a storage of texts by key (the browser's local
// storage), with the same reader, key types and check as the desktop file: its previous generation
// under KEY.bak, so that a damaged value is replaced by the last good state whole, and damaged values
// kept under KEY.damaged, KEY.damaged-2, ... (the newest few), never silently lost. Each write of a key
// is whole (one setItem), so a reload or a killed tab leaves the old state or the new one.

#include <optional>
#include <string>
#include <vector>

#include "platform/prefs.h"

namespace platform {

class TextStorage {
  public:
    virtual ~TextStorage() = default;
    // False when the storage may not be used at all (private browsing); then nothing else is asked.
    virtual bool available() = 0;
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // Empty when stored, else why not.
    virtual std::string set(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual std::vector<std::string> keys() = 0;
};

class KeyedPrefStore : public PrefStore {
  public:
    KeyedPrefStore(TextStorage& storage, std::string key, PrefTypes types = {});

    const std::string& key() const { return key_; }

  private:
    void save() override;
    void load();
    // Under the next damaged key; false (and nothing more is written) when it cannot be kept.
    bool keep_damaged(const std::string& text, const std::string& from, const std::string& reason);
    void failed(const std::string& reason);

    TextStorage& storage_;
    std::string key_;
    std::string backup_;
    PrefTypes types_;
    // What each key holds, as the text a save writes; empty while not known.
    std::string main_text_;
    std::string backup_text_;
    bool may_write_ = true;  // false when a damaged value could not be kept aside
    bool warned_ = false;    // a failing store is reported once, not on every save
};

}  // namespace platform
