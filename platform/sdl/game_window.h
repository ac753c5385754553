#pragma once
// The game itself in a window, in real time, with the player's preference file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/script/scripted_run.h"
#include "platform/sdl/desktop_options.h"

namespace platform::sdl {

struct GameSettings {
    int width = 540;  // window points
    int height = 960;
    std::optional<std::uint64_t> seed;           // none: a new one every start
    std::optional<std::filesystem::path> prefs;  // none: FilePrefStore::default_path()
    DesktopOptions desktop;
    std::optional<std::filesystem::path> record = std::nullopt;  // where finished runs' replays go
    std::optional<std::string> date = std::nullopt;              // today, fixed; else the clock's
    std::optional<std::string> challenge = std::nullopt;         // opened as the game starts
};

// Exit status: 0 when the player closed the window; 1, with one line on err, when the fonts or the
// window cannot be had.
int play_in_window(const GameSettings& settings, const script::SceneFactory& factory, std::ostream& err);

}  // namespace platform::sdl
