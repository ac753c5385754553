#pragma once
// Text baked into a sprite, for labels drawn as pictures.

#include <string_view>

#include "platform/image.h"
#include "platform/math.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"

namespace platform {

// Premultiplied, transparent around the glyphs. The text's advance box (see TextLayout) sits centred in
// the image, with equal margins on opposite sides that hold any ink sticking out plus one clear pixel,
// so centring the sprite centres the text. style.align arranges the lines; style.valign is not used.
Image render_text(const Font& font, std::string_view utf8, float pixel_size, Color color,
                  const TextStyle& style = {});

}  // namespace platform
