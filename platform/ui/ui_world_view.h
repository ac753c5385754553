#pragma once
// Shows world drawing on the canvas: the sprites, world text and masks of its object's subtree are drawn
// inside its UiRect, in the canvas's order, instead of through the camera. The children's positions are
// world units from the rectangle's centre, pixels_per_unit reference pixels to the unit, scaled with the
// rectangle. A scroll list above clips the drawing as it clips the canvas; so does the rectangle itself.
// For live world objects in a list (a catalogue's specimens); their behaviours run as anywhere else.

#include "platform/component.h"

namespace platform {

class UiWorldView final : public Component {
  public:
    float pixels_per_unit = 100;  // reference pixels per world unit
    bool clip_to_rect = true;
};

}  // namespace platform
