/*
 * Parses the two font byte arrays linked into the program, label first and then title, and joins
 * them into one font set. The first failure ends the work, so error names a single font and the
 * caller gets both fonts or nothing.
 */
#include "platform/web/builtin_fonts.h"

#include <cstddef>
#include <vector>

// Made by the build from the font files (web/CMakeLists.txt).
extern const unsigned char blockfall_label_font[];
extern const std::size_t blockfall_label_font_size;
extern const unsigned char blockfall_title_font[];
extern const std::size_t blockfall_title_font_size;

namespace platform::web {
namespace {

std::optional<Font> builtin(const unsigned char* data, std::size_t size, const char* role,
                            std::string& error) {
    std::string problem;
    std::optional<Font> font = Font::load_memory(std::vector<unsigned char>(data, data + size), &problem);
    // On success error is left as it was, so callers test the returned font and not the string.
    if (!font) error = std::string("cannot read the built-in ") + role + " font: " + problem;
    return font;
}

}  // namespace

std::optional<gl::FontSet> builtin_fonts(std::string& error) {
    std::optional<Font> label = builtin(blockfall_label_font, blockfall_label_font_size, "label", error);
    if (!label) return std::nullopt;
    std::optional<Font> title = builtin(blockfall_title_font, blockfall_title_font_size, "title", error);
    if (!title) return std::nullopt;
    return gl::FontSet{std::move(*label), std::move(*title)};
}

}  // namespace platform::web
