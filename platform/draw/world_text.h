#pragma once
// A text label placed in the world, drawn with the scene's sprites. Plain data for the backend.

#include <string>

#include "platform/component.h"
#include "platform/draw/font_role.h"
#include "platform/math.h"
#include "platform/text/text_layout.h"

namespace platform {

class WorldText final : public Component {
  public:
    std::string text;               // UTF-8; '\n' breaks lines
    float size = 0.5f;              // em size in world units
    Color color{1, 1, 1, 1};        // straight alpha
    HAlign align = HAlign::centre;  // about the object's position; the lines' middle sits on it vertically
    FontRole font = FontRole::label;
    int sorting_layer = 0;  // shares the ordering of sprite renderers
    int order = 0;
};

}  // namespace platform
