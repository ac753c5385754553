#pragma once
// The game's two typefaces, cut down at build time to the glyphs the game shows and compiled into the
// program: the page downloads no font file and needs no file system.

#include <optional>
#include <string>

#include "platform/gl/glyph_cache.h"

namespace platform::web {

// Nothing when the built-in data cannot be read as a font, with the reason in error.
std::optional<gl::FontSet> builtin_fonts(std::string& error);

}  // namespace platform::web
