#include "platform/web/local_storage_prefs.h"

#include <emscripten/emscripten.h>

#include <vector>

namespace platform::web {
namespace {

// The value's UTF-8 size plus one; it is copied into out when it fits. -1 when the key is not
// there, -2 when the page may not use local storage at all.
// clang-format off
EM_JS(int, storage_get, (const char* key, char* out, int capacity), {
    var value;
    try {
        // Merely touching window.localStorage can throw when the page is barred from it, so the
        // access itself sits inside the try.
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return -2;
    }
    if (value == null) return -1;
    var size = lengthBytesUTF8(value) + 1;
    if (size <= capacity) stringToUTF8(value, out, capacity);
    return size;
});

// As storage_get, for the name of the key at index.
EM_JS(int, storage_key, (int index, char* out, int capacity), {
    var value;
    try {
        value = window.localStorage.key(index);
    } catch (e) {
        return -2;
    }
    if (value == null) return -1;
    var size = lengthBytesUTF8(value) + 1;
    if (size <= capacity) stringToUTF8(value, out, capacity);
    return size;
});

EM_JS(int, storage_length, (), {
    try {
        return window.localStorage.length;
    } catch (e) {
        return -2;
    }
});

// 0 when stored; else the browser's reason is copied into out.
EM_JS(int, storage_set, (const char* key, const char* value, char* out, int capacity), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        stringToUTF8(String(e && e.name ? e.name : e), out, capacity);
        return 1;
    }
});

EM_JS(void, storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

// A text that one of the calls above copies out: asked once, and again with room for its size.
template <class Ask>
std::optional<std::string> fetch(Ask ask) {
    std::vector<char> buffer(4096);
    int status = ask(buffer.data(), static_cast<int>(buffer.size()));
    if (status < 0) return std::nullopt;
    if (static_cast<std::size_t>(status) > buffer.size()) {
        buffer.resize(static_cast<std::size_t>(status));
        status = ask(buffer.data(), static_cast<int>(buffer.size()));
        if (status < 0 || static_cast<std::size_t>(status) > buffer.size()) return std::nullopt;
    }
    return std::string(buffer.data());
}

}  // namespace

bool LocalStorage::available() {
    return storage_length() >= 0;
}

std::optional<std::string> LocalStorage::get(const std::string& key) {
    return fetch([&](char* out, int capacity) { return storage_get(key.c_str(), out, capacity); });
}

std::string LocalStorage::set(const std::string& key, const std::string& value) {
    char reason[128] = {};
    if (storage_set(key.c_str(), value.c_str(), reason, sizeof reason) == 0) return {};
    return reason[0] != '\0' ? reason : "refused";
}

void LocalStorage::remove(const std::string& key) {
    storage_remove(key.c_str());
}

std::vector<std::string> LocalStorage::keys() {
    std::vector<std::string> out;
    const int length = storage_length();
    for (int i = 0; i < length; ++i)
        if (auto name = fetch([&](char* o, int capacity) { return storage_key(i, o, capacity); }))
            out.push_back(*name);
    return out;
}

}  // namespace platform::web
