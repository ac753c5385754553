#pragma once
// Each label's layout kept from frame to frame: a label is laid out again only when its text, font,
// pixel size or alignment changes, or its glyph page is baked again. Shared by the world and UI passes.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/draw/font_role.h"
#include "platform/gl/glyph_cache.h"
#include "platform/handle.h"
#include "platform/text/text_layout.h"

namespace platform::gl {

class TextLayouts final {
  public:
    struct Request {
        HandleId label;  // the component showing the text
        FontRole font;
        int pixel_size;
        std::string_view text;
        HAlign align;
        VAlign valign;
    };

    // Valid until the next call for the same label or the next end_frame.
    const TextLayout& get(const GlyphPage& page, const Request& request);
    // After a frame is drawn: forgets the labels it did not draw.
    void end_frame();

    std::uint64_t layouts_made() const { return made_; }

  private:
    struct Entry {
        std::string text;
        FontRole font = FontRole::label;
        int pixel_size = 0;
        HAlign align = HAlign::left;
        VAlign valign = VAlign::top;
        std::uint64_t page = 0;
        TextLayout layout;
        bool used = false;
    };
    static std::uint64_t key(HandleId id) { return (std::uint64_t{id.generation} << 32) | id.index; }

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t made_ = 0;
};

}  // namespace platform::gl
