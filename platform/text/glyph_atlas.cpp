/*
 * Bakes each wanted glyph once into a single image and afterwards answers lookups from a map. The
 * constructor does all the work in order: it settles the size and the codepoints, rasterizes them,
 * packs their padded cells onto shelves, then copies the coverage in and fills in positions and
 * texture coordinates. Packing has to wait until every bitmap's size is known, which is why glyph
 * entries are first stored without a place.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/text/utf8.h"

namespace platform {
namespace {

// Gives 128 for 100, 64 for 64, and 1 for anything below 2, so an atlas of blank glyphs alone
// still gets a 1 by 1 image.
int next_power_of_two(int n) {
    int p = 1;
    while (p < n) p *= 2;
    return p;
}

struct Cell {
    int width = 0, height = 0;  // including padding
    int x = 0, y = 0;
};

// Shelf packing, tallest first: glyphs are similar in height, so shelves waste little.
// Returns the height used.
int pack(std::vector<Cell*>& cells, int width) {
    int x = 0, y = 0, shelf = 0;
    for (Cell* cell : cells) {
        // A cell that does not fit starts a new shelf below the tallest cell of the current one.
        // The width must be at least that of the widest cell, or a cell alone on its shelf would
        // run over the edge.
        if (x + cell->width > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        cell->x = x;
        cell->y = y;
        x += cell->width;
        shelf = std::max(shelf, cell->height);
    }
    return y + shelf;
}

}  // namespace

std::u32string default_atlas_codepoints() {
    std::u32string out;
    for (char32_t c = 0x20; c < 0x7F; ++c) out.push_back(c);
    // Starting at 0xA1 leaves out the control codes from 0x7F to 0x9F and the no-break space at
    // 0xA0.
    for (char32_t c = 0xA1; c <= 0xFF; ++c) out.push_back(c);
    out += U"\u2022\u2026\u2013\u2014\u2018\u2019\u201C\u201D\u20AC\u2665\u2605";
    return out;
}

GlyphAtlas::GlyphAtlas(Font font, const GlyphAtlasConfig& config)
    : font_(std::move(font)), pixel_size_(config.pixel_size) {
    if (!(pixel_size_ >= 1 && pixel_size_ <= kMaxFontPixelSize)) {
        log::warning("glyph atlas: pixel size " + std::to_string(pixel_size_) + " out of range, clamped");
        // std::clamp would hand NaN straight back, so NaN is turned into the smallest size
        // separately.
        pixel_size_ = std::isnan(pixel_size_) ? 1.0f : std::clamp(pixel_size_, 1.0f, kMaxFontPixelSize);
    }
    metrics_ = font_.metrics(pixel_size_);
    replacement_ = font_.has_glyph(kReplacementCharacter) ? kReplacementCharacter : U'?';
    const int padding = std::max(config.padding, 0);

    std::u32string wanted = config.codepoints.empty() ? default_atlas_codepoints() : config.codepoints;
    wanted.push_back(replacement_);  // baked even when missing, so glyph() always has an answer
    std::vector<GlyphBitmap> bitmaps;
    std::vector<char32_t> order;
    for (char32_t cp : wanted) {
        // Skips duplicates, including a replacement character the caller listed, and characters
        // the font lacks. The replacement is exempt from the second test, so it is always baked.
        if (glyphs_.contains(cp) || (cp != replacement_ && !font_.has_glyph(cp))) continue;
        GlyphBitmap bitmap = font_.rasterize(cp, pixel_size_);
        glyphs_.emplace(cp, Glyph{cp,
                                  0,
                                  0,
                                  bitmap.width,
                                  bitmap.height,
                                  bitmap.offset,
                                  font_.advance(cp, pixel_size_),
                                  {0, 0, 0, 0}});
        order.push_back(cp);
        bitmaps.push_back(std::move(bitmap));
    }

    std::vector<Cell> cells(bitmaps.size());
    // Sorting moves these pointers and leaves cells in place, so cells, bitmaps and order keep
    // sharing one index. cells has its final size already, which keeps the pointers valid.
    std::vector<Cell*> packed;
    long long area = 0;
    int widest = 1;
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        if (bitmaps[i].width == 0) continue;
        cells[i] = {bitmaps[i].width + 2 * padding, bitmaps[i].height + 2 * padding};
        area += static_cast<long long>(cells[i].width) * cells[i].height;
        widest = std::max(widest, cells[i].width);
        packed.push_back(&cells[i]);
    }
    std::stable_sort(packed.begin(), packed.end(), [](Cell* a, Cell* b) { return a->height > b->height; });
    // Starts from the side of a square with the total area: 5000 pixels give 71, rounded up to
    // 128. The widest cell sets a lower limit, as pack() needs.
    int width = next_power_of_two(std::max(widest, static_cast<int>(std::ceil(std::sqrt(area)))));
    int height = next_power_of_two(pack(packed, width));
    // A 64 by 256 result is retried at a width of 128. Each call to pack() overwrites the cell
    // positions, so the last call's positions are the ones used.
    while (height > 2 * width) {  // keep it near square: GPUs cap each side, not the area
        width *= 2;
        height = next_power_of_two(pack(packed, width));
    }

    image_ = Image(width, height);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        Glyph& glyph = glyphs_.at(order[i]);
        const GlyphBitmap& bitmap = bitmaps[i];
        if (bitmap.width == 0) continue;
        // The cell includes padding on both sides, so the ink starts that far in from its corner.
        glyph.x = cells[i].x + padding;
        glyph.y = cells[i].y + padding;
        glyph.uv = {static_cast<float>(glyph.x) / width, static_cast<float>(glyph.y) / height,
                    static_cast<float>(glyph.x + glyph.width) / width,
                    static_cast<float>(glyph.y + glyph.height) / height};
        for (int row = 0; row < bitmap.height; ++row) {
            for (int col = 0; col < bitmap.width; ++col) {
                const std::uint8_t c = bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + col];
                std::uint8_t* px = image_.pixel(glyph.x + col, glyph.y + row);
                px[0] = px[1] = px[2] = px[3] = c;
            }
        }
    }
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codepoint) const {
    const auto found = glyphs_.find(codepoint);
    // at() cannot throw here, because the constructor always bakes replacement_.
    return found != glyphs_.end() ? found->second : glyphs_.at(replacement_);
}

}  // namespace platform
