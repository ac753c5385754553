/*
 * Reads and writes the player's key, name and id in the preference store, which is the only state
 * the functions share. A stored value is checked as it is read, and one that fails gives way to a
 * new key, the default name or no id. The id goes with the key, so replacing a damaged key also
 * drops the id.
 */
#include "game/world/world_player.h"

#include <array>
#include <cstdint>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/secure_random.h"

namespace world {
namespace {

constexpr std::size_t kKeyBytes = 16;
constexpr std::size_t kMaxName = 16;

bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_';
}

// Nineteen digits is the length of the largest signed 64-bit number. A sign is refused, so "42"
// passes and "-42" does not.
bool digits(std::string_view text) {
    return !text.empty() && text.size() <= 19 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxName) return false;
    for (const char c : name)
        if (!name_char(c)) return false;
    return true;
}

bool ValidKey(std::string_view key) {
    return key.size() == kKeyBytes * 2 && key.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

std::optional<std::string> Key(platform::PrefStore& prefs) {
    if (prefs.has_key(kKeyKey)) {
        std::string stored = prefs.get_string(kKeyKey);
        if (ValidKey(stored)) return stored;
        platform::log::error(std::string("world: the stored player key is damaged; it is kept under ") +
                             kDamagedKeyKey + " and a new one made");
        // The damaged text is copied aside before the new key overwrites it below. If the random
        // source then fails, the old text is still under kKeyKey and the next call takes this path
        // again.
        prefs.set_string(kDamagedKeyKey, stored);
        prefs.delete_key(kPlayerKey);  // the id was the old key's
    }
    std::array<std::uint8_t, kKeyBytes> bytes{};
    if (!platform::secure_random(bytes)) {
        platform::log::error("world: no random source for a player key; runs are not sent");
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (const std::uint8_t b : bytes) {
        // The high half goes first: the byte 0xA7 becomes "a7".
        key += kHex[b >> 4];
        key += kHex[b & 15];
    }
    {
        platform::PrefStore::Batch batch(prefs);
        prefs.set_string(kKeyKey, key);
        prefs.flush();
    }
    return key;
}

std::string Name(const platform::PrefStore& prefs) {
    std::string stored = prefs.get_string(kNameKey);
    return ValidName(stored) ? stored : kDefaultName;
}

bool SetName(platform::PrefStore& prefs, std::string_view name, std::string& why) {
    if (!ValidName(name)) {
        why = "a name is 1 to 16 letters, digits, spaces, - or _";
        return false;
    }
    prefs.set_string(kNameKey, name);
    prefs.flush();
    return true;
}

std::optional<std::string> PlayerId(const platform::PrefStore& prefs) {
    std::string id = prefs.get_string(kPlayerKey);
    if (digits(id)) return id;
    return std::nullopt;
}

}  // namespace world
