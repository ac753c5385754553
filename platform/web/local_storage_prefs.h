#pragma once
// The web preference store: the browser's local storage, one key holding the same JSON object as the
// desktop file, with its previous generation and damaged values under keys beside it (the rules are
// the keyed store's). Private browsing or a full quota is logged and the game goes on with what it has
// in memory.

#include <string>

#include "platform/keyed_prefs.h"

namespace platform::web {

// The page's local storage, as texts by key.
class LocalStorage final : public TextStorage {
  public:
    bool available() override;
    std::optional<std::string> get(const std::string& key) override;
    std::string set(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;
    std::vector<std::string> keys() override;
};

class LocalStoragePrefStore final : public KeyedPrefStore {
  public:
    static constexpr const char* kDefaultKey = "blockfall.prefs";

    explicit LocalStoragePrefStore(PrefTypes types = {}, std::string key = kDefaultKey)
        : KeyedPrefStore(storage_, std::move(key), std::move(types)) {}

  private:
    // One for every store: it holds nothing of its own.
    static inline LocalStorage storage_;
};

}  // namespace platform::web
