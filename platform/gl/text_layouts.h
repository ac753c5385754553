#pragma once
// Each label's layout kept from frame to frame: a label is laid out again only when its text, font,
// pixel size or alignment changes, or its glyph page is baked again. Its quads are kept too, and made
// again only when the layout or where and how it is drawn changes. Shared by the world and UI passes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/affine.h"
#include "platform/draw/font_role.h"
#include "platform/gl/glyph_cache.h"
#include "platform/gl/renderer.h"
#include "platform/handle.h"
#include "platform/rect.h"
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

    // What a label's quads are made from besides its layout: equal placements make equal quads.
    struct Placement {
        Affine to_view;  // layout pixels to view units, in the numbers the pass works with
        float em = 1;    // the world's view units per layout pixel
        Color tint;
        std::optional<Rect> clip;
        Rect shown{};  // quads wholly outside are left out, where the pass culls
        View view;
        friend bool operator==(const Placement&, const Placement&) = default;
    };

    struct Text {
        TextLayout layout;
        std::optional<Placement> placed;  // what quads were made from, if any
        std::vector<BatchVertex> quads;   // their vertices, as Renderer::capture makes them
    };

    // Valid until the next call for the same label or the next end_frame.
    Text& get(const GlyphPage& page, const Request& request);
    // After a frame is drawn: forgets the labels it did not draw.
    void end_frame();

    std::uint64_t layouts_made() const { return made_; }
    std::uint64_t quads_made() const { return quads_made_; }

    // Draws the label's quads: those kept, while `placement` is what they were made from; else those
    // that `make` draws now, kept for the next frame. All are drawn with `texture`.
    template <class Make>
    void draw(Renderer& renderer, Texture texture, Text& text, const Placement& placement, Make&& make) {
        if (text.placed != placement) {
            ++quads_made_;
            text.quads.clear();
            renderer.capture(&text.quads);
            make();
            renderer.capture(nullptr);
            text.placed = placement;
        }
        renderer.draw_batched(texture, text.quads);
    }

  private:
    struct Entry {
        std::string text;
        FontRole font = FontRole::label;
        int pixel_size = 0;
        HAlign align = HAlign::left;
        VAlign valign = VAlign::top;
        std::uint64_t page = 0;
        Text laid;
        bool used = false;
    };
    static std::uint64_t key(HandleId id) { return (std::uint64_t{id.generation} << 32) | id.index; }

    std::unordered_map<std::uint64_t, Entry> entries_;
    std::uint64_t made_ = 0;
    std::uint64_t quads_made_ = 0;
};

}  // namespace platform::gl
