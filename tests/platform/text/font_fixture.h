/*
 * Gives the text tests the shipped fonts by role, each loaded from disk a single time.
 */
#pragma once
// The fonts the build copies next to the binaries, loaded once for all text tests.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/font.h"

namespace platform::testing {

struct ShippedFont {
    const char* role;
    std::string path;
};

// The roles must match kFontRoles, since shipped_font throws on one it does not find.
inline std::vector<ShippedFont> shipped_fonts() {
    const std::string dir = BLOCKFALL_TEST_FONT_DIR "/";
    return {{"title", dir + BLOCKFALL_TITLE_FONT},
            {"label", dir + BLOCKFALL_LABEL_FONT},
            {"fallback", dir + BLOCKFALL_FALLBACK_FONT}};
}

inline const Font& shipped_font(const char* role) {
    // Initialised on the first call and kept until the program ends, so returned references stay
    // valid. If a font fails to load, the exception leaves it uninitialised and the next call
    // tries again.
    static const auto fonts = [] {
        std::vector<std::pair<std::string, Font>> out;
        for (const auto& f : shipped_fonts()) {
            std::string error;
            auto font = Font::load_file(f.path, &error);
            if (!font) throw std::runtime_error("cannot load " + f.path + ": " + error);
            out.emplace_back(f.role, std::move(*font));
        }
        return out;
    }();
    for (const auto& [name, font] : fonts) {
        if (name == role) return font;
    }
    throw std::runtime_error(std::string("no shipped font for role ") + role);
}

inline const char* const kFontRoles[] = {"title", "label", "fallback"};

}  // namespace platform::testing
