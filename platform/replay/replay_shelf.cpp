/*
 * Keeps named replays in one of three places, chosen by what the constructor set: the map without
 * beside_, the text storage with storage_ as well, else files through the two function pointers.
 * put() and get() test in that order and share file() for the path or key.
 */
#include "platform/replay/replay_shelf.h"

#include "platform/base64.h"

namespace platform::replay {

std::filesystem::path ReplayShelf::file(const std::string& name) const {
    if (!beside_) return {};
    // Appended as text, not as a path component: "game.prefs" and "best" give
    // "game.prefs.best.bfr".
    return beside_->string() + "." + name + ".bfr";
}

bool ReplayShelf::put(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!beside_) {
        memory_[name] = bytes;
        return true;
    }
    if (storage_) {
        if (!storage_->available()) {
            error = "the browser's storage may not be used";
            return false;
        }
        // set() answers with the error's text, empty on success.
        error = storage_->set(file(name).string(), base64url_encode(bytes));
        return error.empty();
    }
    return write_file_(file(name).string(), bytes, error);
}

std::optional<std::vector<std::uint8_t>> ReplayShelf::get(const std::string& name, std::string& error) const {
    error.clear();
    if (!beside_) {
        const auto it = memory_.find(name);
        if (it == memory_.end()) return std::nullopt;
        return it->second;
    }
    const std::string path = file(name).string();
    if (storage_) {
        // Storage that is unavailable reads as none kept, with error left empty.
        const std::optional<std::string> text = storage_->available() ? storage_->get(path) : std::nullopt;
        if (!text) return std::nullopt;
        auto bytes = base64url_decode(*text);
        if (!bytes) error = "it is not base64url";
        return bytes;
    }
    return read_file_(path, error);
}

}  // namespace platform::replay
