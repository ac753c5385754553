#pragma once
// A text label on the canvas, placed inside its UiRect. Plain data for the backend; the game formats
// numbers itself.

#include <string>
#include <utility>

#include "platform/component.h"
#include "platform/draw/font_role.h"
#include "platform/math.h"
#include "platform/text/text_layout.h"

namespace platform {

class UiText final : public Component {
  public:
    UiText() = default;
    explicit UiText(std::string s) : text(std::move(s)) {}

    std::string text;                // UTF-8; '\n' breaks lines
    float size = 60;                 // em size in reference pixels
    Color color{1, 1, 1, 1};         // straight alpha
    HAlign align = HAlign::centre;   // within the rectangle's width
    VAlign valign = VAlign::middle;  // within the rectangle's height
    FontRole font = FontRole::label;
    // A text wider than the rectangle is drawn smaller, to its width, rather than past its sides: for
    // numbers that may grow long (a balance, a count).
    bool fit_width = false;
};

}  // namespace platform
