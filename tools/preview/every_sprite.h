#pragma once
// Every sprite the game paints, each with the density it is painted at on a 1080 x 1920 phone: the
// art sheet shows them and the art test checks them.

#include <initializer_list>
#include <vector>

#include "platform/draw/sprite.h"
#include "scene/art/background_art.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"
#include "scene/art/hazard_art.h"
#include "scene/art/hud_art.h"

namespace preview {

// A 1080 x 1920 screen showing 5.5 world units above and below its centre; the canvas at 1080 wide.
inline constexpr float kPhonePixelsPerUnit = 1920.0f / 11.0f;
inline constexpr float kPhoneUiScale = 1;

struct Painting {
    platform::Sprite sprite;
    float pixels_per_unit;
};

inline std::vector<Painting> every_sprite() {
    std::vector<Painting> all;
    auto world = [&](std::initializer_list<platform::Sprite> sprites) {
        for (const platform::Sprite& s : sprites) all.push_back({s, kPhonePixelsPerUnit});
    };
    const scene::BlockArt b = scene::make_block_art();
    world({b.body, b.chevron_left, b.chevron_right, b.reverse_chevron_left, b.reverse_chevron_right,
           b.reverse_band, b.strip_left, b.strip_right, b.reverse_strip_left, b.reverse_strip_right});
    const scene::CharacterArt c = scene::make_character_art();
    world({c.body, c.face_open, c.face_blink, c.face_fierce, c.face_ouch, c.face_dizzy, c.face_dead,
           c.face_wide, c.tool, c.star, c.shadow});
    const scene::HazardArt h = scene::make_hazard_art();
    world({h.spike, h.glow});
    const scene::HudSprites u = scene::make_hud_sprites();
    for (const platform::Sprite& s : {u.heart_full, u.heart_empty, u.score_backdrop, u.combo_badge})
        all.push_back({s, kPhoneUiScale});
    for (const platform::Sprite& s : scene::make_background_art()) all.push_back({s, kPhonePixelsPerUnit});
    return all;
}

}  // namespace preview
