#include "platform/gl/glyph_cache.h"

#include <algorithm>
#include <bitset>

#include "platform/text/utf8.h"

namespace platform::gl {
namespace {

// An atlas not drawn from for this long (a closed dialog's heading) gives its room back.
constexpr std::uint64_t kUnusedFrames = 1800;

using AsciiSet = std::bitset<0x80>;

AsciiSet ascii_range(char first, char last) {
    AsciiSet set;
    for (char c = first; c <= last; ++c) set.set(static_cast<unsigned char>(c));
    return set;
}

// Printable ASCII comes in four kinds, each baked whole once a text asks for one of it: one word in
// capitals and the atlas holds every capital, so most sizes are baked once or twice.
const AsciiSet kDigitsAndSpace = ascii_range('0', '9') | ascii_range(' ', ' ');
const AsciiSet kCapitals = ascii_range('A', 'Z');
const AsciiSet kSmallLetters = ascii_range('a', 'z');
const AsciiSet kSigns = ascii_range(' ', '~') & ~(kDigitsAndSpace | kCapitals | kSmallLetters);

const AsciiSet& kind_of(unsigned char c) {
    if (kCapitals.test(c)) return kCapitals;
    if (kSmallLetters.test(c)) return kSmallLetters;
    if (kSigns.test(c)) return kSigns;
    return kDigitsAndSpace;
}

// The glyph atlas's image up to its last lit texel and one clear texel more: atlases are rounded up
// to powers of two, and the rest would only take room from other pictures.
Image used_part(const Image& image) {
    int right = 0, bottom = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.pixel(x, y)[3] != 0) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    const int width = std::min(image.width, right + 1);
    const int height = std::min(image.height, bottom + 1);
    Image out(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(image.pixel(0, y), static_cast<std::size_t>(width) * 4, out.pixel(0, y));
    return out;
}

}  // namespace

GlyphCache::~GlyphCache() {
    if (jobs_ != nullptr) jobs_->wait();  // the jobs write into pending_
    end_frame();
    for (auto& [key, entry] : pages_)
        if (entry.page) atlas_.release(entry.page->region);
}

void GlyphCache::retire(std::unique_ptr<GlyphPage> page) {
    if (page) retired_.push_back(std::move(page));
}

void GlyphCache::bake(Entry& entry, FontRole role, int pixel_size) {
    ++bakes_;
    std::u32string codepoints;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        if (entry.ascii.test(c)) codepoints.push_back(c);
    auto job = std::make_unique<Bake>(Bake{role, pixel_size, fonts_[role], codepoints + entry.extra, {}, {}});
    if (jobs_ != nullptr && jobs_->parallel()) {
        Bake* baking = pending_.emplace_back(std::move(job)).get();
        jobs_->add([baking] { baking->run(); });
        return;
    }
    job->run();
    place(entry, *job);
}

void GlyphCache::Bake::run() {
    glyphs.emplace(font,
                   GlyphAtlasConfig{.pixel_size = static_cast<float>(pixel_size), .codepoints = codepoints});
    used = used_part(glyphs->image());
}

void GlyphCache::place(Entry& entry, Bake& baked) {
    std::optional<AtlasRegion> region = atlas_.add(baked.used, entry.use);
    if (!region) return;  // the old atlas, if any, serves on without the new characters
    retire(std::move(entry.page));
    const Image& image = baked.glyphs->image();
    const float u_scale = static_cast<float>(image.width) / static_cast<float>(baked.used.width);
    const float v_scale = static_cast<float>(image.height) / static_cast<float>(baked.used.height);
    entry.page = std::make_unique<GlyphPage>(
        GlyphPage{std::move(*baked.glyphs), *region, u_scale, v_scale, ++serial_});
}

void GlyphCache::finish_bakes() {
    if (pending_.empty()) return;
    jobs_->wait();
    // In the order asked: a later bake of a size holds at least what an earlier one did.
    for (const auto& baked : pending_) place(pages_[{baked->role, baked->pixel_size}], *baked);
    pending_.clear();
}

const GlyphPage* GlyphCache::find(FontRole role, int pixel_size, std::string_view text, AtlasUse use) {
    pixel_size = std::clamp(pixel_size, 1, static_cast<int>(kMaxFontPixelSize));
    Entry& entry = pages_[{role, pixel_size}];
    if (entry.last_used == 0) entry.use = use;
    if (entry.ascii.none()) entry.ascii = kDigitsAndSpace;  // counters change every digit
    bool missing = false;
    bool non_ascii = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            non_ascii = true;
        } else if (byte >= 0x20 && byte < 0x7F && !entry.ascii.test(byte)) {
            entry.ascii |= kind_of(byte);
            missing = true;
        }
    }
    if (non_ascii) {
        for (std::size_t at = 0; at < text.size();) {
            const char32_t cp = next_codepoint(text, at);
            if (cp < 0x80 || !entry.asked.insert(cp).second) continue;
            if (fonts_[role].has_glyph(cp)) {
                entry.extra.push_back(cp);
                missing = true;
            }
        }
    }
    // A first bake that found no room is not retried every frame: the text stays undrawn.
    const bool first = entry.last_used == 0;
    if ((!entry.page && first) || missing) bake(entry, role, pixel_size);
    entry.last_used = frame_;
    return entry.page.get();
}

void GlyphCache::keep(FontRole role, int pixel_size, std::string_view text, AtlasUse use) {
    find(role, pixel_size, text, use);
    pages_[{role, std::clamp(pixel_size, 1, static_cast<int>(kMaxFontPixelSize))}].kept = true;
}

void GlyphCache::unkeep_all() {
    for (auto& [key, entry] : pages_) entry.kept = false;
}

void GlyphCache::end_frame() {
    for (const auto& page : retired_) atlas_.release(page->region);
    retired_.clear();
    for (auto it = pages_.begin(); it != pages_.end();) {
        if (!it->second.kept && it->second.last_used + kUnusedFrames < frame_) {
            if (it->second.page) atlas_.release(it->second.page->region);
            it = pages_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace platform::gl
