#pragma once
// The device's player on the world boards: no account, a random 128-bit key made once and kept in the
// store (the server keeps only its hash), the server's id for it once a run has been ranked, and a
// display name of 1 to 16 letters, digits, spaces, '-' or '_' (the server's own rule). Stored under
// "WorldKey" (32 lowercase hex digits), "WorldPlayer" and "WorldName". The key is never logged.

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class PrefStore;
}

namespace world {

constexpr const char* kKeyKey = "WorldKey";
constexpr const char* kDamagedKeyKey = "WorldKeyDamaged";
constexpr const char* kPlayerKey = "WorldPlayer";
constexpr const char* kNameKey = "WorldName";
// Shown and sent until the player names themself.
constexpr const char* kDefaultName = "Player";

bool ValidName(std::string_view name);
bool ValidKey(std::string_view key);

// The stored key, or one made now and stored. A stored one that is no key is said, kept aside under
// "WorldKeyDamaged" and a new one made: the boards know the device by its key alone. Nothing, said,
// when the system gives no random bytes.
std::optional<std::string> Key(platform::PrefStore& prefs);
// The stored name when it keeps the rule, else the default (a damaged one is left as stored).
std::string Name(const platform::PrefStore& prefs);
// Stores the name when it keeps the rule; else false with why.
bool SetName(platform::PrefStore& prefs, std::string_view name, std::string& why);
// The server's id for this player, once it has given one.
std::optional<std::string> PlayerId(const platform::PrefStore& prefs);

}  // namespace world
