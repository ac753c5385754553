/*
 * Holds the preferences in one map and decides when they are saved. Writes change only the map and
 * bump a counter, by which readers can tell that what they took may be stale. The save itself
 * comes from flush, or from the end of the outermost Batch if a flush was asked for inside it.
 */
#include "platform/prefs.h"

#include <nlohmann/json.hpp>

namespace platform {

bool PrefStore::has_key(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// The counter moves even when the key was absent, so a change in it does not prove that a value
// differs.
void PrefStore::delete_key(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    ++changes_;
}

std::int32_t PrefStore::get_int(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

std::string PrefStore::get_string(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void PrefStore::set_int(std::string_view key, std::int32_t value) {
    set(key, value);
}

void PrefStore::set_string(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void PrefStore::set(std::string_view key, PrefValue value) {
    ++changes_;
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PrefStore::flush() {
    if (batches_ > 0) {
        flush_pending_ = true;
        return;
    }
    save();
}

PrefStore::Batch::Batch(PrefStore& store) : store_(store) {
    ++store_.batches_;
}

PrefStore::Batch::~Batch() noexcept(false) {
    if (--store_.batches_ > 0 || !store_.flush_pending_) return;
    // Cleared before the save, which may throw: otherwise the flag would stay set and the next
    // batch would save without being asked.
    store_.flush_pending_ = false;
    store_.save();
}

nlohmann::json PrefStore::to_json() const {
    auto out = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&out, &key = key](const auto& v) { out[key] = v; }, value);
    }
    return out;
}

}  // namespace platform
