/*
 * Builds the boost banner once, hidden: a root object with the painted plate, a text child laid
 * over it and the BoosterShowTime behaviour, whose reference goes back to the caller. The plate is
 * drawn by paint_banner, which painted() stores as a callback and runs when the sprite's pixels
 * are asked for.
 */
#include "scene/banner_setup.h"

#include "platform/scene.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "scene/art/painter.h"

namespace scene {

namespace {

// Reference pixels of the 1080 x 1920 layout: under the score, clear of the hearts.
constexpr platform::Vec2 kBannerSize{600, 130};
constexpr float kBannerTop = 250;

void paint_banner(platform::ShapeCanvas& c) {
    using platform::Paint;
    // The pill spans y 8 to 114, 106 high, so radius 53 makes its ends half circles; a new banner
    // height needs a new radius.
    const platform::RoundedRect pill{{10, 8}, {kBannerSize.x - 20, kBannerSize.y - 24}, 53};
    c.shadow(pill, {.offset = {0, 6}, .blur = 9, .color = {0.1f, 0.03f, 0.2f, 0.45f}});
    c.fill(pill, Paint::linear({0, 8}, {0, kBannerSize.y - 16}, hex(0xffe45c), hex(0xff7a1f)));
    c.inner_shadow(pill, {.offset = {0, 5}, .blur = 4, .color = {1, 1, 1, 0.45f}});
    // Speed streaks on either side of the word.
    for (float y : {42.0f, 62.0f, 82.0f}) {
        c.fill(platform::RoundedRect{{52, y - 4}, {60 - (y - 42) / 2, 8}, 4}, hex(0xffffff, 0.7f));
        // The mirror of the left streak: both shrink from 60 to 40 going down, and the right one's
        // far end stays at 548, which is 600 - 52.
        c.fill(platform::RoundedRect{{kBannerSize.x - 112 + (y - 42) / 2, y - 4}, {60 - (y - 42) / 2, 8}, 4},
               hex(0xffffff, 0.7f));
    }
}

}  // namespace

BoosterShowTime& build_boost_banner(platform::Scene& scene) {
    platform::Object& banner = scene.create("BoosterBanner");
    auto& rect = banner.add<platform::UiRect>();
    rect.anchor_min = rect.anchor_max = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    rect.position = {0, -kBannerTop};
    rect.size = kBannerSize;
    banner.add<platform::UiImage>(
        painted({.name = "boost_banner", .size = kBannerSize, .design_units = kUiDesignUnits}, paint_banner));
    platform::Object& word = scene.create("txt_boost", &banner);
    auto& fill = word.add<platform::UiRect>();
    fill.anchor_min = {0, 0};
    fill.anchor_max = {1, 1};
    fill.size = {0, 12};
    auto& text = word.add<platform::UiText>("BOOST!");
    text.size = 72;
    text.font = platform::FontRole::title;
    BoosterShowTime& show = banner.add<BoosterShowTime>();
    banner.set_active(false);
    return show;
}

}  // namespace scene
