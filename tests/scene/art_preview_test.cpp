// Paints every sprite at phone density and checks that each gives a picture of its shape with something
// in it; writes a contact sheet, the background panels and mock-ups of a run's screen into
// <build>/art-preview/ to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/sprite_renderer.h"
#include "platform/png.h"
#include "platform/scene.h"
#include "scene/art/background_art.h"
#include "scene/art/block_art.h"
#include "scene/art/character_art.h"
#include "scene/art/hazard_art.h"
#include "scene/art/hud_art.h"
#include "tests/scene/preview_canvas.h"

namespace {

using platform::Color;
using platform::Image;
using platform::Sprite;
using scene::testing::preview_dir;
using scene::testing::PreviewCanvas;

// A 1080 x 1920 screen showing 5.5 world units above and below its centre; the canvas at 1080 wide.
constexpr float kPhonePixelsPerUnit = 1920.0f / 11.0f;
constexpr float kPhoneUiScale = 1;
constexpr Color kSheetBackdrop{0.36f, 0.4f, 0.5f, 1};

struct Painting {
    Sprite sprite;
    float pixels_per_unit;
};

std::vector<Painting> every_sprite() {
    std::vector<Painting> all;
    auto world = [&](std::initializer_list<Sprite> sprites) {
        for (const Sprite& s : sprites) all.push_back({s, kPhonePixelsPerUnit});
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
    for (const Sprite& s : {u.heart_full, u.heart_empty, u.score_backdrop, u.combo_badge})
        all.push_back({s, kPhoneUiScale});
    for (const Sprite& s : scene::make_background_art()) all.push_back({s, kPhonePixelsPerUnit});
    return all;
}

// Soft pictures (a shadow, a glow) never reach full cover, but something must show.
bool shows_something(const Image& img) {
    for (std::size_t i = 3; i < img.rgba.size(); i += 4)
        if (img.rgba[i] >= 64) return true;
    return false;
}

TEST(ArtPreview, EverySpritePaintsAPictureOfItsShapeWithSomethingInIt) {
    PreviewCanvas sheet(1600, 1450, 1, kSheetBackdrop);
    int x = 20, y = 20, row = 0;
    for (const Painting& p : every_sprite()) {
        SCOPED_TRACE(p.sprite->name);
        ASSERT_TRUE(p.sprite->paint);
        const Image img = p.sprite->paint(p.pixels_per_unit);
        ASSERT_FALSE(img.empty());
        // Soft pictures paint at a fraction of the density, but never at another shape or above it.
        const float full_width = p.sprite->size.x * p.pixels_per_unit;
        EXPECT_LE(img.width, full_width + 1);
        EXPECT_NEAR(static_cast<float>(img.height) / static_cast<float>(img.width),
                    p.sprite->size.y / p.sprite->size.x, 2.0f / static_cast<float>(img.width));
        EXPECT_TRUE(shows_something(img));
        if (p.sprite->name.starts_with("background_")) continue;  // on their own sheet
        if (x + img.width > sheet.image().width - 20) x = 20, y += row + 20, row = 0;
        sheet.blit(img, x, y);
        x += img.width + 20;
        row = std::max(row, img.height);
    }
    EXPECT_TRUE(platform::write_png(preview_dir() / "sheet.png", sheet.image()));
}

TEST(ArtPreview, BackgroundPanelsMeetWithoutASeam) {
    const std::vector<Sprite> panels = scene::make_background_art();
    constexpr float kSmall = 48;  // pixels per unit: the whole descent on one sheet
    PreviewCanvas strip(static_cast<int>(panels.size()) * 170, 280, 1, kSheetBackdrop);
    const Image* above = nullptr;
    std::vector<Image> pictures;
    for (const Sprite& s : panels) pictures.push_back(s->paint(kSmall));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Image& img = pictures[i];
        strip.blit(img, static_cast<int>(i) * 170, 0);
        if (above) {
            // The middle of the last row above and of the first row here: the same colour, near enough.
            const std::uint8_t* a = above->pixel(above->width / 2, above->height - 1);
            const std::uint8_t* b = img.pixel(img.width / 2, 0);
            for (int ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(a[ch], b[ch], 6) << "between panels " << i - 1 << " and " << i;
        }
        above = &img;
    }
    EXPECT_TRUE(platform::write_png(preview_dir() / "backgrounds.png", strip.image()));
}

// A run's screen: the first background, a column of kinds and colours, the hero on top, the spike above,
// the display over it all.
TEST(ArtPreview, ScreenMockUp) {
    platform::Scene world;
    const scene::BlockArt art = scene::make_block_art();
    const std::vector<Color> palette = scene::block_palette();
    platform::Object& stage = world.create("Stage");

    const std::vector<Sprite> panels = scene::make_background_art();
    platform::Object& sky = world.create("Background", &stage);
    sky.set_local_position({0, -1.5f, 0});
    sky.add<platform::SpriteRenderer>(panels[0]);

    const scene::HazardArt hazards = scene::make_hazard_art();
    platform::Object& spike = world.create("Spike", &stage);
    spike.set_local_position({0, 4.1f, 0});
    spike.add<platform::SpriteRenderer>(hazards.spike).sorting_layer = 30;
    platform::Object& glow = world.create("Glow", &spike);
    glow.add<platform::SpriteRenderer>(hazards.glow).sorting_layer = 29;

    const int kinds[] = {1, 0, 2, 9, 3, 0, 10, 1, 11, 2, 8, 3, 1, 0};
    for (int i = 0; i < 14; ++i) {
        platform::Object& block = world.create("Block", &stage);
        block.set_local_position({0, 1.5f - 0.5f * static_cast<float>(i), 0});
        scene::build_block_visual(block, static_cast<IBlock::BlockType>(kinds[i]), art);
        block.child(0)->get<platform::SpriteRenderer>()->color =
            palette[static_cast<std::size_t>(i) % palette.size()];
        if (platform::Object* arrows = block.child(0)->find_child("Arrows"))
            arrows->set_local_position({0.37f * static_cast<float>(i) - 2.2f, scene::kBlockFaceY, 0});
    }
    platform::Object& hero = world.create("Hero", &stage);
    hero.set_local_position({0, 1.75f, 0});
    scene::build_character_visual(hero, scene::make_character_art());

    // High in the sky, and deep in the cave.
    const scene::HudSprites hud = scene::make_hud_sprites();
    const Image full = hud.heart_full->paint(kPhoneUiScale), empty = hud.heart_empty->paint(kPhoneUiScale);
    const Image score = hud.score_backdrop->paint(kPhoneUiScale);
    const Image badge = hud.combo_badge->paint(kPhoneUiScale);
    for (const auto& [panel, file] : {std::pair{0, "screen.png"}, std::pair{6, "screen-deep.png"}}) {
        sky.get<platform::SpriteRenderer>()->sprite = panels[static_cast<std::size_t>(panel)];
        PreviewCanvas screen(1080, 1920, kPhonePixelsPerUnit, {0, 0, 0, 1});
        screen.look_at({0, 0});
        screen.draw_tree(stage);
        for (int i = 0; i < 3; ++i) screen.blit(i < 2 ? full : empty, 40 + i * 104, 70);
        screen.blit(score, (1080 - score.width) / 2, 50);
        screen.blit(badge, 640, 560);
        EXPECT_TRUE(platform::write_png(preview_dir() / file, screen.image()));
    }
    sky.get<platform::SpriteRenderer>()->sprite = panels[0];

    // The top of the column at three times the density, to judge the details.
    PreviewCanvas detail(1200, 700, kPhonePixelsPerUnit * 3, {0, 0, 0, 1});
    detail.look_at({0, 2.0f});
    detail.draw_tree(stage);
    EXPECT_TRUE(platform::write_png(preview_dir() / "detail.png", detail.image()));
}

}  // namespace
