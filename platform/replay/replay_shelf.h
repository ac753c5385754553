#pragma once
// Replays a game keeps between launches, by name: on the desktop each in a file beside the preference
// file (PREFS.NAME.bfr, written whole beside it, flushed and renamed over the old one), on the web in
// the text storage beside the store's key (KEY.NAME.bfr, in base64url), elsewhere in memory for as long
// as the shelf lives. A scene finds its driver's shelf through ShelfSlot.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyed_prefs.h"
#include "platform/scene_system.h"

namespace platform::replay {

class ReplayShelf {
  public:
    ReplayShelf() = default;  // in memory
    // In files; its own source, so that a program with no such shelf (the page) links no file code.
    explicit ReplayShelf(std::filesystem::path beside);
    // Not owned; it must outlive the shelf.
    ReplayShelf(TextStorage& storage, std::string key) : storage_(&storage), beside_(std::move(key)) {}

    // False with the reason in error; the one kept before is then still there.
    bool put(const std::string& name, const std::vector<std::uint8_t>& bytes, std::string& error);
    // Nothing when none is kept (error empty) or it cannot be read (error says why).
    std::optional<std::vector<std::uint8_t>> get(const std::string& name, std::string& error) const;

    // The file (or storage key) a name is kept in; empty in memory.
    std::filesystem::path file(const std::string& name) const;

  private:
    using WriteFile = bool (*)(const std::string& path, const std::vector<std::uint8_t>& bytes,
                               std::string& error);
    using ReadFile = std::optional<std::vector<std::uint8_t>> (*)(const std::string& path,
                                                                  std::string& error);

    WriteFile write_file_ = nullptr;  // set by the constructor in files
    ReadFile read_file_ = nullptr;
    TextStorage* storage_ = nullptr;
    std::optional<std::filesystem::path> beside_;
    std::map<std::string, std::vector<std::uint8_t>> memory_;
};

// The scene's shelf: the one its driver gives, else one in memory of the scene's own.
class ShelfSlot final : public SceneSystem {
  public:
    explicit ShelfSlot(Scene& /*scene*/) {}
    ReplayShelf& shelf() { return given_ ? *given_ : own_; }
    // Not owned; it must outlive the scene.
    void set(ReplayShelf* shelf) { given_ = shelf; }

  private:
    ReplayShelf own_;
    ReplayShelf* given_ = nullptr;
};

}  // namespace platform::replay
