#pragma once
// Glyph atlases per font role and whole pixel size, placed in the texture atlas next to the sprites so
// that text and pictures draw in one batch. An atlas starts with the digits and the kinds of ASCII
// (capitals, small letters, signs) its first text uses, and is baked again when a text uses another
// kind, or any other character the font has: start-up rasterises little more than the first screen
// shows. Given background jobs that run in parallel, an atlas is baked on a worker, and the old one (or
// none) serves until finish_bakes() has placed the new.

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/draw/font_role.h"
#include "platform/gl/background_jobs.h"
#include "platform/gl/texture_atlas.h"
#include "platform/text/font.h"
#include "platform/text/glyph_atlas.h"

namespace platform::gl {

struct FontSet {
    Font label;
    Font title;
    const Font& operator[](FontRole role) const { return role == FontRole::title ? title : label; }
};

struct GlyphPage {
    GlyphAtlas glyphs;
    AtlasRegion region;  // the used part of the glyph atlas's image
    float u_scale = 1;   // glyph atlas image width over the placed width
    float v_scale = 1;
    std::uint64_t serial = 0;  // which bake made it: a layout of another page's glyphs is stale

    // A glyph's uv in its atlas image, in the texture that holds it.
    UvRect uv(const UvRect& glyph) const {
        return region.part(glyph.u0 * u_scale, glyph.v0 * v_scale, glyph.u1 * u_scale, glyph.v1 * v_scale);
    }
};

class GlyphCache final {
  public:
    GlyphCache(TextureAtlas& atlas, FontSet fonts, BackgroundJobs* jobs = nullptr)
        : atlas_(atlas), fonts_(std::move(fonts)), jobs_(jobs) {}
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The role's font at the pixel size (clamped to 1..kMaxFontPixelSize), with what text needs baked.
    // Nothing only when the atlas has no room at all. A size's glyphs are placed among the texture
    // atlas's pictures of the use that first asked for it.
    const GlyphPage* find(FontRole role, int pixel_size, std::string_view text,
                          AtlasUse use = AtlasUse::screen);
    // Bakes what text needs now if it is missing and keeps the atlas until unkeep_all(), drawn from or
    // not: a text that a later frame will show.
    void keep(FontRole role, int pixel_size, std::string_view text, AtlasUse use = AtlasUse::screen);
    void unkeep_all();
    // Whether atlases are being baked in the background.
    bool baking() const { return !pending_.empty(); }
    // Waits for the background bakes and places them in the texture atlas.
    void finish_bakes();
    // After a frame is drawn: frees replaced atlases and those unused for a while.
    void end_frame();

    std::size_t page_count() const { return pages_.size(); }
    std::uint64_t bakes() const { return bakes_; }

  private:
    struct Entry {
        std::unique_ptr<GlyphPage> page;
        std::bitset<0x80> ascii;             // baked in, or to be at the next bake
        std::u32string extra;                // codepoints beyond ASCII baked in
        std::unordered_set<char32_t> asked;  // beyond ASCII: baked, or missing from the font
        std::uint64_t last_used = 0;
        bool kept = false;
        AtlasUse use = AtlasUse::screen;
    };

    struct Bake {
        FontRole role;
        int pixel_size;
        Font font;
        std::u32string codepoints;
        std::optional<GlyphAtlas> glyphs;  // made by run()
        Image used;                        // the part of its image that holds glyphs

        void run();
    };

    void bake(Entry& entry, FontRole role, int pixel_size);
    void place(Entry& entry, Bake& baked);
    void retire(std::unique_ptr<GlyphPage> page);

    TextureAtlas& atlas_;
    FontSet fonts_;
    BackgroundJobs* jobs_;
    std::vector<std::unique_ptr<Bake>> pending_;
    std::uint64_t serial_ = 0;
    std::map<std::pair<FontRole, int>, Entry> pages_;
    std::vector<std::unique_ptr<GlyphPage>> retired_;  // drawn from this frame; released after it
    std::uint64_t frame_ = 1;
    std::uint64_t bakes_ = 0;
};

}  // namespace platform::gl
