#pragma once
// The game's two typefaces, read from the font folder the build puts beside the executable.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/gl/glyph_cache.h"

namespace platform::sdl {

// "fonts" beside the executable (where the build and the install put them).
std::filesystem::path default_font_dir();

// Nothing when a font is missing or unreadable, with one line in error naming the file and the fix.
std::optional<gl::FontSet> load_fonts(const std::filesystem::path& dir, std::string& error);

}  // namespace platform::sdl
