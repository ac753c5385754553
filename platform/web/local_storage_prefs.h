#pragma once
// The web preference store: the browser's local storage, one key holding the same JSON object as the
// desktop file, written whole on every flush (one setItem, so a reload or a killed tab leaves the old
// state or the new one). A damaged value is kept under a key of its own, never silently lost. Private
// browsing or a full quota is logged and the game goes on with what it has in memory.

#include <string>

#include "platform/prefs.h"

namespace platform::web {

class LocalStoragePrefStore final : public PrefStore {
  public:
    static constexpr const char* kDefaultKey = "blockfall.prefs";

    explicit LocalStoragePrefStore(std::string key = kDefaultKey);

    const std::string& key() const { return key_; }

  private:
    void save() override;
    void load();
    void keep_damaged(const std::string& text, const std::string& reason);

    std::string key_;
    bool may_write_ = true;  // false when a damaged value could not be kept aside
    bool warned_ = false;    // a failing store is reported once, not on every save
};

}  // namespace platform::web
