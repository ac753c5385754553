#pragma once
// A TrueType or OpenType (CFF) font, read through stb_truetype. Sizes are em sizes in pixels, as in CSS.
// Digits are tabular: every 0-9 takes the widest digit's advance and sits centred in it, so a counting
// number never jitters.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

inline constexpr float kMaxFontPixelSize = 1024;  // far above any screen; keeps bitmap sizes sane

// Pixels at one size. Both ascent and descent are distances from the baseline, so a line's box is
// ascent + descent tall.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;
    float line_gap = 0;
    float cap_height = 0;  // top of a capital H above the baseline; for centring labels optically

    float line_height() const { return ascent + descent + line_gap; }
};

// One glyph's coverage, rendered at a whole-pixel pen position.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    Vec2 offset;                         // top-left relative to the pen on the baseline, y down
    std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
};

class Font final {
  public:
    // A missing, unreadable, truncated or non-font file gives nullopt, logs a warning and, when error is
    // given, puts one line there saying what is wrong.
    static std::optional<Font> load_file(const std::filesystem::path& path, std::string* error = nullptr);
    // For fonts compiled into the program (the web build has no file system).
    static std::optional<Font> load_memory(std::vector<unsigned char> bytes, std::string* error = nullptr);

    FontMetrics metrics(float pixel_size) const;
    bool has_glyph(char32_t codepoint) const;
    float advance(char32_t codepoint, float pixel_size) const;
    // Pair adjustment from the kern table or GPOS; zero beside a digit, which would make numbers jitter.
    float kerning(char32_t left, char32_t right, float pixel_size) const;
    // A codepoint the font lacks renders as its missing-glyph box.
    GlyphBitmap rasterize(char32_t codepoint, float pixel_size) const;

  private:
    struct Impl;
    static std::optional<Font> create(std::vector<unsigned char> bytes, std::string& problem);
    static void report(const std::string& problem, std::string* error);
    explicit Font(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

    // Shared: atlases and copies keep the font data alive without copying it.
    std::shared_ptr<const Impl> impl_;
};

}  // namespace platform
