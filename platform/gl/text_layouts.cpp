/*
 * Finds a label's kept layout or makes it anew: get marks the label as used, and end_frame, run
 * after drawing, erases the labels left unmarked and clears the marks.
 */
#include "platform/gl/text_layouts.h"

namespace platform::gl {

TextLayouts::Text& TextLayouts::get(const GlyphPage& page, const Request& r) {
    Entry& e = entries_[key(r.label)];
    e.used = true;
    if (e.page == page.serial && e.font == r.font && e.pixel_size == r.pixel_size && e.align == r.align &&
        e.valign == r.valign && e.text == r.text)
        return e.laid;
    ++made_;
    // The request only views its text, so the entry stores a copy to compare with next frame.
    e.text.assign(r.text);
    e.font = r.font;
    e.pixel_size = r.pixel_size;
    e.align = r.align;
    e.valign = r.valign;
    e.page = page.serial;
    e.laid.layout = layout_text(page.glyphs, r.text, {.align = r.align, .valign = r.valign});
    e.laid.placed.reset();  // its quads are of the old layout
    return e.laid;
}

void TextLayouts::end_frame() {
    std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
    for (auto& [label, entry] : entries_) entry.used = false;
}

}  // namespace platform::gl
