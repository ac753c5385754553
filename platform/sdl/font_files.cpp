/*
 * Finds the font folder and loads the label font, then the title font, stopping at the first
 * failure so that error describes just that one. A set is made only when both have loaded.
 */
#include "platform/sdl/font_files.h"

#include <SDL.h>

namespace platform::sdl {
namespace {

std::optional<Font> load_role(const std::filesystem::path& dir, const char* file, const char* role,
                              std::string& error) {
    const std::filesystem::path path = dir / file;
    std::string problem;
    std::optional<Font> font = Font::load_file(path, &problem);
    if (!font)
        error = std::string("cannot load the ") + role + " font: " + problem +
                " (--font-dir DIR names the folder that holds " + file + ")";
    return font;
}

}  // namespace

std::filesystem::path default_font_dir() {
    std::filesystem::path base;
    // SDL allocates this string, so it goes back through SDL_free. On null, base stays empty and
    // the result is BLOCKFALL_FONT_DIR alone.
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / BLOCKFALL_FONT_DIR;
}

std::optional<gl::FontSet> load_fonts(const std::filesystem::path& dir, std::string& error) {
    std::optional<Font> label = load_role(dir, BLOCKFALL_LABEL_FONT, "label", error);
    if (!label) return std::nullopt;
    std::optional<Font> title = load_role(dir, BLOCKFALL_TITLE_FONT, "title", error);
    if (!title) return std::nullopt;
    return gl::FontSet{std::move(*label), std::move(*title)};
}

}  // namespace platform::sdl
