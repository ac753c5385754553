/*
 * Turns the bytes of a font file into glyph sizes, spacing and coverage bitmaps at a requested em
 * size. Both loaders pass their bytes to create, which checks them with FontCheck before
 * stb_truetype parses them, then stores two derived measurements beside the parsed font. From then
 * on that state is const and shared between copies of Font, and the query methods only scale its
 * font units to pixels. Problems travel upwards as text, and the loaders log them and return
 * nullopt.
 */
#include "platform/text/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/log.h"

// Static linkage keeps the implementation private to this file, so no other part of the program can
// clash with it by compiling its own copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

// Font files are big-endian, so the bytes 0x01 0x02 give 0x0102, which is 258. There is no bounds
// check: the caller must already know that at + 1 lies inside the data.
std::uint32_t read_u16(const std::vector<unsigned char>& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at] << 8 | d[at + 1]);
}

std::uint32_t read_u32(const std::vector<unsigned char>& d, std::size_t at) {
    return read_u16(d, at) << 16 | read_u16(d, at + 2);
}

struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// stb_truetype trusts every offset and count it reads. Checking the table directory and the tables
// it indexes by glyph number up front turns truncated and foreign files into an error message
// instead of reads past the buffer.
class FontCheck {
  public:
    explicit FontCheck(const std::vector<unsigned char>& data) : data_(data) {}

    // Returns the offset of the first font in the file, or an error text.
    std::optional<std::size_t> run(std::string& error) {
        // Twelve bytes is the fixed header before the table directory, and it also covers the
        // reads at 0 and 8 just below.
        if (data_.size() < 12) return fail(error, "file is too small to be a font");
        std::size_t start = 0;
        if (read_u32(data_, 0) == 0x74746366) {  // 'ttcf': a collection; use its first font
            // A collection keeps its font count at byte 8 and the first font's offset at byte 12,
            // so 16 bytes must exist before that offset is read.
            if (read_u32(data_, 8) == 0 || data_.size() < 16) return fail(error, "empty font collection");
            start = read_u32(data_, 12);
            // The order matters: sizes are unsigned, so the subtraction would wrap to a huge
            // number if start were past the end.
            if (start > data_.size() || data_.size() - start < 12)
                return fail(error, "font data is truncated");
        }
        const auto version = read_u32(data_, start);
        if (version != 0x00010000 && version != 0x4F54544F && version != 0x74727565)  // 1.0, OTTO, true
            return fail(error, "not a TrueType or OpenType font");
        const std::size_t count = read_u16(data_, start + 4);
        // A directory record takes 16 bytes, so a font with 10 tables needs 160 bytes after its
        // header. The subtraction cannot wrap, because at least 12 bytes are known to follow
        // start.
        if (data_.size() - start - 12 < count * 16) return fail(error, "font data is truncated");
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = start + 12 + i * 16;
            const Table table{read_u32(data_, record + 8), read_u32(data_, record + 12)};
            // Subtracting instead of adding offset and length avoids an overflow where std::size_t
            // has 32 bits. A table that ends exactly at the end of the data passes.
            if (table.offset > data_.size() || data_.size() - table.offset < table.length) {
                error = "font data is truncated (table '" +
                        std::string(reinterpret_cast<const char*>(&data_[record]), 4) +
                        "' runs past the end)";
                return std::nullopt;
            }
        }
        // find() reads the directory through these two members, so they are set once every record
        // is known to be in range and before check_glyph_tables() uses them.
        directory_ = start;
        table_count_ = count;
        if (const char* problem = check_glyph_tables()) return fail(error, problem);
        return start;
    }

  private:
    static std::optional<std::size_t> fail(std::string& error, const char* text) {
        error = text;
        return std::nullopt;
    }

    // Scans the directory in order and returns the first record with this tag. It repeats no range
    // check, since run() has already shown that the table lies inside the data.
    std::optional<Table> find(std::string_view tag) const {
        for (std::size_t i = 0; i < table_count_; ++i) {
            const std::size_t record = directory_ + 12 + i * 16;
            if (std::string_view(reinterpret_cast<const char*>(&data_[record]), 4) == tag)
                return Table{read_u32(data_, record + 8), read_u32(data_, record + 12)};
        }
        return std::nullopt;
    }

    const char* check_glyph_tables() const {
        const auto head = find("head"), hhea = find("hhea"), maxp = find("maxp"), hmtx = find("hmtx");
        if (!head || !hhea || !maxp || !hmtx || !find("cmap")) return "font lacks a required table";
        // These minimum lengths cover the fixed fields read below: bytes 50-51 of head, 34-35 of
        // hhea and 4-5 of maxp.
        if (head->length < 54 || hhea->length < 36 || maxp->length < 6) return "font header is damaged";
        const std::size_t glyphs = read_u16(data_, maxp->offset + 4);
        const std::size_t long_metrics = read_u16(data_, hhea->offset + 34);
        if (long_metrics == 0) return "font metrics are damaged";
        // The first long_metrics glyphs have a 4-byte advance and bearing; the rest reuse the last
        // advance and store a 2-byte bearing. With 300 glyphs and 100 long metrics, hmtx needs 400
        // + 400 = 800 bytes.
        const std::size_t short_metrics = glyphs > long_metrics ? glyphs - long_metrics : 0;
        if (hmtx->length < long_metrics * 4 + short_metrics * 2) return "font metrics are damaged";

        const auto glyf = find("glyf");
        if (!glyf) return nullptr;  // CFF outlines: stb_truetype reads those through bounded buffers
        const auto loca = find("loca");
        const auto format = read_u16(data_, head->offset + 50);
        // Format 0 stores half of each offset in 2 bytes, hence the doubling in the loop; format 1
        // stores the full offset in 4 bytes.
        const std::size_t entry = format == 0 ? 2 : 4;
        // There is one entry more than there are glyphs, because a glyph's data ends where the
        // next entry begins.
        if (!loca || format > 1 || loca->length < (glyphs + 1) * entry) return "font glyph index is damaged";
        for (std::size_t i = 0; i <= glyphs; ++i) {
            const std::size_t at = loca->offset + i * entry;
            const std::size_t offset = format == 0 ? read_u16(data_, at) * 2 : read_u32(data_, at);
            // An offset equal to the table's length is allowed: the closing entry normally points
            // exactly there.
            if (offset > glyf->length) return "font glyph index is damaged";
        }
        return nullptr;
    }

    // Held by reference, so the vector must outlive the checker; create() uses it as a temporary
    // within one statement.
    const std::vector<unsigned char>& data_;
    std::size_t directory_ = 0;
    std::size_t table_count_ = 0;
};

bool is_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

std::optional<std::vector<unsigned char>> read_file(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // The error_code overload does not throw. If the lookup itself fails it returns false, and the
    // path is reported as not found.
    if (!std::filesystem::exists(path, ec)) {
        error = "font file not found: " + path.string();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "font path is not a file: " + path.string();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that could not be opened has its fail bit set without the end-of-file bit, and
    // lands here. An empty file gets through and is turned down by FontCheck as too small.
    if (!in.good() && !in.eof()) {
        error = "cannot read font file: " + path.string();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

struct Font::Impl {
    // info points into this buffer once the font is initialised, so the vector must not be resized
    // or replaced afterwards.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int digit_advance = 0;  // font units; widest of 0-9, or 0 when the font has no digits
    int cap_height = 0;     // font units

    // Pixels per font unit. With 1000 units to the em and a size of 20 the scale is 0.02, so an
    // advance of 600 units becomes 12 pixels.
    float scale(float pixel_size) const { return stbtt_ScaleForMappingEmToPixels(&info, pixel_size); }
    int raw_advance(int glyph) const {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        return advance;
    }
};

std::optional<Font> Font::load_file(const std::filesystem::path& path, std::string* error) {
    std::string problem;
    std::optional<Font> font;
    if (auto bytes = read_file(path, problem)) {
        font = create(std::move(*bytes), problem);
        // The messages from read_file already contain the path, so it is put in front only of
        // problems found in the font's contents.
        if (!font) problem = path.string() + ": " + problem;
    }
    if (!font) report(problem, error);
    return font;
}

std::optional<Font> Font::load_memory(std::vector<unsigned char> bytes, std::string* error) {
    std::string problem;
    auto font = create(std::move(bytes), problem);
    if (!font) report(problem, error);
    return font;
}

void Font::report(const std::string& problem, std::string* error) {
    log::warning("font: " + problem);
    if (error) *error = problem;
}

std::optional<Font> Font::create(std::vector<unsigned char> bytes, std::string& problem) {
    auto impl = std::make_shared<Impl>();
    // The bytes move to their final home before stbtt_InitFont runs, because the font info keeps
    // pointing at them.
    impl->bytes = std::move(bytes);
    const auto offset = FontCheck(impl->bytes).run(problem);
    if (!offset) return std::nullopt;
    if (!stbtt_InitFont(&impl->info, impl->bytes.data(), static_cast<int>(*offset))) {
        problem = "font tables are not usable";
        return std::nullopt;
    }
    for (char32_t d = U'0'; d <= U'9'; ++d) {
        const int glyph = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(d));
        // Glyph 0 is the missing-glyph box. Skipping it keeps its width from counting as a
        // digit's, and leaves digit_advance at 0 when the font has no digits.
        if (glyph != 0) impl->digit_advance = std::max(impl->digit_advance, impl->raw_advance(glyph));
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Font units run upwards from the baseline, so y1 is the height of the top edge. If no box
    // comes back, cap_height stays 0 and metrics() uses the ascent in its place.
    if (stbtt_GetCodepointBox(&impl->info, 'H', &x0, &y0, &x1, &y1)) impl->cap_height = y1;
    return Font(std::move(impl));
}

FontMetrics Font::metrics(float pixel_size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float s = impl_->scale(pixel_size);
    const int cap = impl_->cap_height > 0 ? impl_->cap_height : ascent;
    // stb_truetype gives the descent as a negative coordinate, so it is negated into a distance:
    // -200 units at a scale of 0.02 become 4 pixels.
    return {ascent * s, -descent * s, gap * s, cap * s};
}

bool Font::has_glyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

// A codepoint the font lacks maps to glyph 0 and gets the advance of the missing-glyph box, which
// matches what rasterize() draws for it.
float Font::advance(char32_t codepoint, float pixel_size) const {
    if (is_digit(codepoint) && impl_->digit_advance > 0)
        return impl_->digit_advance * impl_->scale(pixel_size);
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    return impl_->raw_advance(glyph) * impl_->scale(pixel_size);
}

float Font::kerning(char32_t left, char32_t right, float pixel_size) const {
    if (is_digit(left) || is_digit(right)) return 0;
    const int units =
        stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    return units * impl_->scale(pixel_size);
}

GlyphBitmap Font::rasterize(char32_t codepoint, float pixel_size) const {
    GlyphBitmap out;
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // The caller then gets an empty bitmap.
    if (!(pixel_size > 0 && pixel_size <= kMaxFontPixelSize)) {
        log::warning("font: glyph size out of range: " + std::to_string(pixel_size));
        return out;
    }
    const float s = impl_->scale(pixel_size);
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is in whole pixels with y down from the baseline, so y0 is negative for a glyph that
    // rises above it.
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    float centring = 0;  // whole pixels, so stems stay on the pixel grid
    if (is_digit(codepoint) && impl_->digit_advance > 0)
        centring = std::round((impl_->digit_advance - impl_->raw_advance(glyph)) * s / 2);
    out.offset = {static_cast<float>(x0) + centring, static_cast<float>(y0)};
    // Blank glyphs such as the space stop here with zero size and no coverage, which callers use
    // to recognise them.
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    // The stride equals the width, so rows follow each other without gaps, and the buffer must
    // already have its full size.
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, s, s, glyph);
    return out;
}

}  // namespace platform
