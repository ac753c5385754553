#pragma once
// Pieces the item screens share: a picture, a label and a button placed in one call each, in reference
// pixels of the 1080 x 1920 layout.

#include <string>

#include "platform/draw/sprite.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "scene/ui_build.h"

namespace scene::parts {

constexpr platform::Vec2 kCentre{0.5f, 0.5f};
constexpr platform::Vec2 kTop{0.5f, 1};
constexpr platform::Vec2 kBottom{0.5f, 0};
constexpr platform::Color kCaption{0.78f, 0.8f, 1, 1};
constexpr platform::Color kDim{0.03f, 0.02f, 0.1f, 0.62f};

inline platform::Object& picture(platform::Scene& scene, const std::string& name, platform::Object& parent,
                                 platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                                 const platform::Sprite& sprite) {
    platform::Object& o = scene.create(name, &parent);
    add_rect(o, anchor, kCentre, position, size);
    o.add<platform::UiImage>(sprite);
    return o;
}

inline platform::UiText& label(platform::Scene& scene, const std::string& name, platform::Object& parent,
                               platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                               std::string text, float em, platform::FontRole font) {
    platform::Object& o = scene.create(name, &parent);
    add_rect(o, anchor, kCentre, position, size);
    return add_text(o, std::move(text), em, font);
}

// A plate that clicks, with its caption (if any) a little up, clear of the plate's lip.
inline platform::Button& plate_button(platform::Scene& scene, const std::string& name,
                                      platform::Object& parent, platform::Vec2 anchor,
                                      platform::Vec2 position, platform::Vec2 size,
                                      const platform::Sprite& sprite, const std::string& caption) {
    platform::Object& o = picture(scene, name, parent, anchor, position, size, sprite);
    platform::Button& b = o.add<platform::Button>();
    if (!caption.empty())
        label(scene, "Text", o, kCentre, {0, 8}, {size.x - 40, size.y - 40}, caption, size.y * 0.42f,
              platform::FontRole::title);
    return b;
}

// A plate filling the slot laid out for it (a `size` one), captioned as plate_button's are but
// `side_inset` in from its sides.
inline platform::Button& slot_button(platform::Scene& scene, const std::string& name, platform::Object& slot,
                                     const platform::Sprite& sprite, platform::Vec2 size,
                                     const std::string& caption, float side_inset) {
    platform::Object& o = scene.create(name, &slot);
    add_fill(o);
    o.add<platform::UiImage>(sprite);
    platform::Button& b = o.add<platform::Button>();
    label(scene, "Text", o, kCentre, {0, 8}, {size.x - side_inset, size.y - 40}, caption, size.y * 0.42f,
          platform::FontRole::title);
    return b;
}

// A small plate on the menu beside the difficulty control, to its left (side -1) or right (1): within
// the span of the menu's cards, so that an open card hides it whole, and clear of the title on any
// screen, all of them being placed from the middle. Its caption takes two short lines.
inline platform::Button& beside_level_button(platform::Scene& scene, const std::string& name,
                                             platform::Object& menu, float side,
                                             const platform::Sprite& sprite, const std::string& caption) {
    constexpr platform::Vec2 kSize{160, 130};
    constexpr platform::Vec2 kRightOfLevel{365, -350};  // the control's plate reaches 260 out
    platform::Button& b = plate_button(scene, name, menu, kCentre, {side * kRightOfLevel.x, kRightOfLevel.y},
                                       kSize, sprite, "");
    label(scene, "Text", b.object(), kCentre, {0, 6}, {kSize.x - 24, kSize.y - 24}, caption, 36,
          platform::FontRole::title)
        .fit_width = true;
    return b;
}

// A full-screen layer that takes every touch, so nothing below it can be pressed.
inline platform::Object& dim_screen(platform::Scene& scene, const std::string& name) {
    platform::Object& o = scene.create(name);
    add_fill(o);
    platform::UiImage& image = o.add<platform::UiImage>();
    image.color = kDim;
    image.takes_input = true;
    return o;
}

}  // namespace scene::parts
