/*
 * Paints the game's art into picture files in one directory: a packed sheet of sprites, a strip of
 * backgrounds, two phone screens and an enlarged detail. The sheet and strip paint sprites
 * directly and blit the results; the screens build an object tree, have PreviewCanvas draw it,
 * then blit the display on top in pixels. write_art_sheets runs the three writers in turn.
 */
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "tools/preview/every_sprite.h"
#include "tools/preview/preview_canvas.h"
#include "tools/preview/sheets.h"
#include "tools/preview/write.h"

namespace preview {
namespace {

using platform::Color;
using platform::Image;
using platform::Sprite;

constexpr Color kSheetBackdrop{0.36f, 0.4f, 0.5f, 1};

// Packs pictures left to right in rows, 20 pixels apart. The sheet's size is fixed and blit drops
// what falls outside, so art past the bottom edge is cut off without an error.
bool write_contact_sheet(const std::filesystem::path& dir) {
    PreviewCanvas sheet(1600, 1450, 1, kSheetBackdrop);
    int x = 20, y = 20, row = 0;
    for (const Painting& p : every_sprite()) {
        if (p.sprite->name.starts_with("background_")) continue;  // on their own sheet
        const Image img = p.sprite->paint(p.pixels_per_unit);
        // A picture that would cross x = 1580 starts a new row below the tallest of the last one:
        // after a row 174 high at y = 20, the next begins at 20 + 174 + 20 = 214.
        if (x + img.width > sheet.image().width - 20) x = 20, y += row + 20, row = 0;
        sheet.blit(img, x, y);
        x += img.width + 20;
        row = std::max(row, img.height);
    }
    return write(dir / "sheet.png", sheet.image());
}

bool write_backgrounds(const std::filesystem::path& dir) {
    const std::vector<Sprite> panels = scene::make_background_art();
    constexpr float kSmall = 48;  // pixels per unit: the whole descent on one sheet
    // Panels start 170 pixels apart, so one wider than that at kSmall would be overlapped by the
    // next.
    PreviewCanvas strip(static_cast<int>(panels.size()) * 170, 280, 1, kSheetBackdrop);
    for (std::size_t i = 0; i < panels.size(); ++i)
        strip.blit(panels[i]->paint(kSmall), static_cast<int>(i) * 170, 0);
    return write(dir / "backgrounds.png", strip.image());
}

// A run's screen: the first background, a column of kinds and colours, the hero on top, the spike above,
// the display over it all.
bool write_screens(const std::filesystem::path& dir) {
    bool ok = true;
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
    // A child of the spike, yet drawn before it, as layer 29 sorts below 30.
    platform::Object& glow = world.create("Glow", &spike);
    glow.add<platform::SpriteRenderer>(hazards.glow).sorting_layer = 29;

    const int kinds[] = {1, 0, 2, 9, 3, 0, 10, 1, 11, 2, 8, 3, 1, 0};
    for (int i = 0; i < 14; ++i) {
        platform::Object& block = world.create("Block", &stage);
        // From y = 1.5 down to 1.5 - 0.5 * 13 = -5, within the 5.5 units shown below the centre.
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
        // Index 6 below needs at least seven panels.
        sky.get<platform::SpriteRenderer>()->sprite = panels[static_cast<std::size_t>(panel)];
        PreviewCanvas screen(1080, 1920, kPhonePixelsPerUnit, {0, 0, 0, 1});
        screen.look_at({0, 0});
        screen.draw_tree(stage);
        for (int i = 0; i < 3; ++i) screen.blit(i < 2 ? full : empty, 40 + i * 104, 70);
        screen.blit(score, (1080 - score.width) / 2, 50);
        screen.blit(badge, 640, 560);
        // The write stands before ok, so a failed first screen does not skip the second.
        ok = write(dir / file, screen.image()) && ok;
    }
    // The loop leaves the deep panel in place; the detail shows the first one.
    sky.get<platform::SpriteRenderer>()->sprite = panels[0];

    // The top of the column at three times the density, to judge the details.
    PreviewCanvas detail(1200, 700, kPhonePixelsPerUnit * 3, {0, 0, 0, 1});
    // At this density the picture covers about 2.3 x 1.3 units, so y from 1.33 to 2.67.
    detail.look_at({0, 2.0f});
    detail.draw_tree(stage);
    return write(dir / "detail.png", detail.image()) && ok;
}

}  // namespace

bool write_art_sheets(const std::filesystem::path& dir) {
    // Separate results rather than one chain of calls, so a failure does not skip the later
    // writers.
    const bool sheet = write_contact_sheet(dir);
    const bool backgrounds = write_backgrounds(dir);
    const bool screens = write_screens(dir);
    return sheet && backgrounds && screens;
}

}  // namespace preview
