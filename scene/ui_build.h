#pragma once
// Small helpers for laying out the canvas's objects, in reference pixels of the 1080 x 1920 layout.

#include <string>
#include <utility>

#include "platform/draw/font_role.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace scene {

// Anchored at one point of the parent's rectangle.
inline platform::UiRect& add_rect(platform::Object& o, platform::Vec2 anchor, platform::Vec2 pivot,
                                  platform::Vec2 position, platform::Vec2 size) {
    platform::UiRect& rect = o.add<platform::UiRect>();
    rect.anchor_min = rect.anchor_max = anchor;
    rect.pivot = pivot;
    rect.position = position;
    rect.size = size;
    return rect;
}

// Fills the parent's rectangle.
inline platform::UiRect& add_fill(platform::Object& o) {
    platform::UiRect& rect = o.add<platform::UiRect>();
    rect.anchor_min = {0, 0};
    rect.anchor_max = {1, 1};
    rect.size = {0, 0};
    return rect;
}

inline platform::UiText& add_text(platform::Object& o, std::string text, float size,
                                  platform::FontRole font) {
    platform::UiText& label = o.add<platform::UiText>(std::move(text));
    label.size = size;
    label.font = font;
    return label;
}

}  // namespace scene
