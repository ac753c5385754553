/*
 * Packs images into shared page textures and keeps a count of the pictures on each. add pads the
 * image, then tries the open pages in order and opens a new one when none has room; place does the
 * packing, the upload and the texture coordinates. release counts down and, at zero, empties a
 * shared page or destroys a picture's own texture. Regions refer to pages by index, so slots in
 * pages_ are reused but not erased.
 */
#include "platform/gl/texture_atlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/backend_rules.h"
#include "platform/log.h"

namespace platform::gl {
namespace {

constexpr int kBorder = 1;
constexpr int kWhiteSide = 4;  // the white block's inner texels stay white under any filtering

// The image with a border repeating its outermost texels.
Image with_border(const Image& image) {
    Image out(image.width + 2 * kBorder, image.height + 2 * kBorder);
    for (int y = 0; y < out.height; ++y) {
        // For an image 6 rows high the output has 8: rows 0 and 1 read source row 0, rows 6 and 7
        // source row 5. The clamp needs a non-empty image, which add checks first.
        const int source_y = std::clamp(y - kBorder, 0, image.height - 1);
        const std::uint8_t* row = image.pixel(0, source_y);
        std::uint8_t* target = out.pixel(0, y);
        std::memcpy(target + 4 * kBorder, row, static_cast<std::size_t>(image.width) * 4);
        for (int b = 0; b < kBorder; ++b) {
            std::memcpy(target + 4 * b, row, 4);
            std::memcpy(target + 4 * (kBorder + image.width + b), row + 4 * (image.width - 1), 4);
        }
    }
    return out;
}

}  // namespace

TextureAtlas::TextureAtlas(Renderer& renderer, int page_size)
    : renderer_(renderer), page_size_(std::clamp(page_size, 64, renderer.max_texture_size())) {
    Image white(kWhiteSide, kWhiteSide);
    std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t{255});
    if (std::optional<AtlasRegion> region = add(white)) {
        // Only the centre is sampled: every texel read there is white.
        white_ = *region;
        // Both corners are one point, so a quad of any size reads the same spot: for a block
        // packed at x = 0 that is x = 3, the middle of its six padded texels.
        white_.uv = region->part(0.5f, 0.5f, 0.5f, 0.5f);
    }
}

TextureAtlas::~TextureAtlas() {
    for (const Page& page : pages_)
        if (page.in_use) renderer_.destroy_texture(page.texture);
}

void TextureAtlas::raise_page_size(int page_size) {
    page_size_ = std::max(page_size_, std::min(page_size, renderer_.max_texture_size()));
}

void TextureAtlas::fit_screen(int width, int height) {
    raise_page_size(atlas_page_for(width, height));
    // GL's limit may have held the page size below the one wanted, which the second test catches.
    if (!atlas_page_holds(width, height) || page_size_ < atlas_page_for(width, height)) pages_by_use_ = true;
}

std::size_t TextureAtlas::texture_count() const {
    return static_cast<std::size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.in_use; }));
}

int TextureAtlas::open_page(int width, int height, bool own, AtlasUse use) {
    const Texture texture = renderer_.create_texture(width, height);
    if (!texture) return -1;
    auto free = std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return !p.in_use; });
    // Growing pages_ may move its elements, so a Page reference taken before this call is void;
    // add looks the page up by index afterwards.
    if (free == pages_.end()) free = pages_.insert(pages_.end(), Page{});
    *free = Page{texture, ShelfPacker(width, height), 0, own, true, use};
    return static_cast<int>(free - pages_.begin());
}

std::optional<AtlasRegion> TextureAtlas::place(Page& page, int index, const Image& padded, int width,
                                               int height) {
    const std::optional<PackedPosition> at = page.packer.insert(padded.width, padded.height);
    if (!at || !renderer_.update_texture_region(page.texture, at->x, at->y, padded)) return std::nullopt;
    ++page.pictures;
    const float w = static_cast<float>(page.packer.width());
    const float h = static_cast<float>(page.packer.height());
    // A 30x20 picture packed at (0, 0) of a 2048 page covers texels 1 to 31 across and 1 to 21
    // down, so u runs from 1/2048 to 31/2048.
    const float x = static_cast<float>(at->x + kBorder);
    const float y = static_cast<float>(at->y + kBorder);
    return AtlasRegion{
        page.texture,
        {x / w, y / h, (x + static_cast<float>(width)) / w, (y + static_cast<float>(height)) / h},
        index};
}

std::optional<AtlasRegion> TextureAtlas::add(const Image& image, AtlasUse use) {
    if (image.empty()) return std::nullopt;
    const int padded_width = image.width + 2 * kBorder;
    const int padded_height = image.height + 2 * kBorder;
    // The border counts: with a limit of 4096 the largest side accepted is 4094.
    if (padded_width > renderer_.max_texture_size() || padded_height > renderer_.max_texture_size()) {
        if (!warned_too_large_)
            log::warning("renderer: a " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                         " picture is larger than this GL's textures; it is not drawn");
        warned_too_large_ = true;
        return std::nullopt;
    }
    const Image padded = with_border(image);
    if (padded_width > page_size_ || padded_height > page_size_) {
        const int index = open_page(padded_width, padded_height, true, use);
        if (index < 0) return std::nullopt;
        return place(pages_[static_cast<std::size_t>(index)], index, padded, image.width, image.height);
    }
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& page = pages_[i];
        if (!page.in_use || page.own || (pages_by_use_ && page.use != use)) continue;
        if (auto region = place(page, static_cast<int>(i), padded, image.width, image.height)) return region;
    }
    const int index = open_page(page_size_, page_size_, false, use);
    if (index < 0) return std::nullopt;
    return place(pages_[static_cast<std::size_t>(index)], index, padded, image.width, image.height);
}

void TextureAtlas::release(const AtlasRegion& region) {
    if (region.page < 0 || static_cast<std::size_t>(region.page) >= pages_.size()) return;
    Page& page = pages_[static_cast<std::size_t>(region.page)];
    // The texture handle tells a region whose page slot has since been given to another texture.
    // Pictures on one page are not told apart, so each region must be released just once or the
    // count runs ahead.
    if (!page.in_use || page.texture != region.texture || page.pictures == 0) return;
    if (--page.pictures > 0) return;
    if (page.own) {
        renderer_.destroy_texture(page.texture);
        page = Page{};
    } else {
        page.packer.clear();
    }
}

}  // namespace platform::gl
