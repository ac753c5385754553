#pragma once
// A picture on the canvas, stretched to its UiRect, optionally partly filled (bars, countdown rings).
// Plain data for the backend; takes_input makes it catch touches (a dialog's backdrop).

#include <utility>

#include "platform/component.h"
#include "platform/draw/sprite.h"
#include "platform/math.h"

namespace platform {

enum class FillMethod {
    none,        // the whole picture
    horizontal,  // from the left edge to fill_amount of the width
    radial,      // a sector from the top, clockwise, over fill_amount of the full turn
};

class UiImage final : public Component {
  public:
    UiImage() = default;
    explicit UiImage(Sprite art) : sprite(std::move(art)) {}

    Sprite sprite;            // a plain rectangle of `color` while empty
    Color color{1, 1, 1, 1};  // straight alpha
    FillMethod fill_method = FillMethod::none;
    float fill_amount = 1;  // 0..1; values outside are drawn clamped
    bool takes_input = false;

    mutable SpriteLookup painted;  // the renderer's, for finding the picture again

  protected:
    bool shapes_ui_layout() const override { return true; }
};

}  // namespace platform
