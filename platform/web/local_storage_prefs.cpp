#include "platform/web/local_storage_prefs.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <vector>

#include "platform/log.h"
#include "platform/pref_text.h"

namespace platform::web {
namespace {

constexpr int kUnavailable = -2;

// The value's UTF-8 size plus one; it is copied into out when it fits. -1 when the key is not
// there, kUnavailable (-2) when the page may not use local storage at all.
// clang-format off
EM_JS(int, storage_get, (const char* key, char* out, int capacity), {
    var value;
    try {
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return -2;
    }
    if (value == null) return -1;
    var size = lengthBytesUTF8(value) + 1;
    if (size <= capacity) stringToUTF8(value, out, capacity);
    return size;
});
// clang-format on

// 0 when stored; else the browser's reason is copied into out.
// clang-format off
EM_JS(int, storage_set, (const char* key, const char* value, char* out, int capacity), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        stringToUTF8(String(e && e.name ? e.name : e), out, capacity);
        return 1;
    }
});
// clang-format on

// clang-format off
EM_JS(int, storage_has, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) == null ? 0 : 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::optional<std::string> get(const std::string& key, int& status) {
    std::vector<char> buffer(4096);
    status = storage_get(key.c_str(), buffer.data(), static_cast<int>(buffer.size()));
    if (status < 0) return std::nullopt;
    if (static_cast<std::size_t>(status) > buffer.size()) {
        buffer.resize(static_cast<std::size_t>(status));
        status = storage_get(key.c_str(), buffer.data(), static_cast<int>(buffer.size()));
        if (status < 0 || static_cast<std::size_t>(status) > buffer.size()) return std::nullopt;
    }
    return std::string(buffer.data());
}

// Empty when stored, else why not.
std::string store(const std::string& key, const std::string& value) {
    char reason[128] = {};
    if (storage_set(key.c_str(), value.c_str(), reason, sizeof reason) == 0) return {};
    return reason[0] != '\0' ? reason : "refused";
}

}  // namespace

LocalStoragePrefStore::LocalStoragePrefStore(std::string key) : key_(std::move(key)) {
    load();
}

void LocalStoragePrefStore::load() {
    int status = 0;
    const std::optional<std::string> text = get(key_, status);
    if (status == kUnavailable) {
        warned_ = true;
        log::warning(
            "prefs: this page may not use local storage (private browsing?); progress lasts until it closes");
        return;
    }
    if (!text) return;  // a first visit
    PrefText reading = parse_pref_text(*text);
    replace_values(std::move(reading.values));
    if (!reading.intact())
        keep_damaged(*text, reading.problem + "; recovered " + std::to_string(values().size()) + " keys");
}

void LocalStoragePrefStore::keep_damaged(const std::string& text, const std::string& reason) {
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = key_ + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
        if (storage_has(aside.c_str())) continue;
        const std::string failure = store(aside, text);
        if (failure.empty()) {
            log::error("prefs: local storage '" + key_ + "' is damaged (" + reason + "); kept it as '" +
                       aside + "'");
            return;
        }
        log::error("prefs: local storage '" + key_ + "' is damaged (" + reason +
                   ") and could not be kept aside (" + failure + "); it will not be overwritten");
        may_write_ = false;
        return;
    }
    may_write_ = false;
    log::error("prefs: local storage '" + key_ + "' is damaged (" + reason +
               ") and every key to keep it under is taken; it will not be overwritten");
}

void LocalStoragePrefStore::save() {
    if (!may_write_) {
        if (!warned_)
            log::error("prefs: not saving: the damaged value in local storage could not be kept aside");
        warned_ = true;
        return;
    }
    const std::string failure = store(key_, format_pref_text(values()));
    if (failure.empty()) {
        warned_ = false;
        return;
    }
    if (!warned_)
        log::error("prefs: cannot save to local storage (" + failure + "); progress is kept in memory");
    warned_ = true;
}

}  // namespace platform::web
