/*
 * Lays text out in two passes. The first walks the characters with a pen that starts at zero,
 * adding quads and noting where each line begins in the quad list and how wide it is. The second
 * runs once all widths and the line count are known: it shifts each line's quads by that line's
 * own horizontal offset and a shared vertical one, and grows the box around the lines.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/utf8.h"

namespace platform {
namespace {

// A line's quads are contiguous and end where the next line's begin, so an empty line has the same
// first_quad as its successor.
struct Line {
    std::size_t first_quad = 0;
    float width = 0;
};

float anchor_offset_x(HAlign align, float width) {
    switch (align) {
        case HAlign::left:
            return 0;
        case HAlign::centre:
            // Rounding keeps the shifted quads on whole pixels. A width of 25 gives -12.5, which
            // std::round takes away from zero to -13.
            return std::round(-width / 2);
        case HAlign::right:
            return std::round(-width);
    }
    return 0;
}

}  // namespace

TextLayout layout_text(const GlyphAtlas& atlas, std::string_view utf8, const TextStyle& style) {
    const FontMetrics& m = atlas.metrics();
    const float line_advance = m.line_height() * style.line_spacing;

    TextLayout out;
    std::vector<Line> lines(1);
    float pen = 0, baseline = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t cp = next_codepoint(utf8, at);
        if (cp == U'\n') {
            // Multiplying from the top instead of adding rounded steps keeps errors from piling
            // up: an advance of 20.4 gives baselines at 20, 41 and 61.
            baseline = std::round(line_advance * static_cast<float>(lines.size()));
            lines.push_back({out.quads.size(), 0});
            pen = 0;
            previous = 0;
            continue;
        }
        if (cp < 0x20 || cp == 0x7F) continue;  // '\r', tabs and other controls have no glyph
        const GlyphAtlas::Glyph& glyph = atlas.glyph(cp);
        // Spacing goes in front of every glyph but a line's first, so none trails at the end.
        // Kerning uses the codepoint of the glyph drawn, which is the replacement's when the
        // character was not baked.
        if (previous != 0) pen += atlas.kerning(previous, glyph.codepoint) + style.letter_spacing;
        if (glyph.width > 0) {
            // Only the quad is rounded. The pen keeps its fraction, so rounding does not add up
            // along the line.
            out.quads.push_back({{std::round(pen + glyph.offset.x), baseline + glyph.offset.y},
                                 {static_cast<float>(glyph.width), static_cast<float>(glyph.height)},
                                 glyph.uv});
        }
        pen += glyph.advance;
        lines.back().width = pen;
        previous = glyph.codepoint;
    }

    const float first_baseline_to_last = std::round(line_advance * static_cast<float>(lines.size() - 1));
    float dy = 0;  // moves the first baseline from y = 0 to where the anchor asks
    switch (style.valign) {
        case VAlign::top:
            dy = m.ascent;
            break;
        case VAlign::middle:
            // With capitals 14 tall and the last baseline 20 below the first, this gives -3: the
            // capitals' top is at -17 and the last baseline at 17, even about the anchor.
            dy = (m.cap_height - first_baseline_to_last) / 2;
            break;
        case VAlign::bottom:
            dy = -(first_baseline_to_last + m.descent);
            break;
        case VAlign::baseline:
            dy = 0;
            break;
    }
    dy = std::round(dy);

    float left = 0, right = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float dx = anchor_offset_x(style.align, lines[i].width);
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].first_quad : out.quads.size();
        for (std::size_t q = lines[i].first_quad; q < end; ++q) {
            out.quads[q].position = out.quads[q].position + Vec2{dx, dy};
        }
        // The first line sets both edges, since starting from 0 would wrongly stretch the box to
        // the anchor.
        left = i == 0 ? dx : std::min(left, dx);
        right = i == 0 ? dx + lines[i].width : std::max(right, dx + lines[i].width);
    }
    out.line_count = static_cast<int>(lines.size());
    out.box_position = {left, dy - m.ascent};
    out.box_size = {right - left, first_baseline_to_last + m.ascent + m.descent};
    return out;
}

}  // namespace platform
