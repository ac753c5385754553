/*
 * Builds the page where looks are bought and worn, as a hidden overlay inside the shop's screen.
 * One pass over the looks gives those with art a tile, in the hero rows or the theme row, and
 * fills its picture from that art. A press on a tile goes to its LookTile, while the Wardrobe on
 * the page holds the list of looks and the not-enough note. A separate MenuScreen opens the page
 * from the button in the shop's slot and closes it from BACK.
 */
#include "scene/looks_setup.h"

#include <string>
#include <utility>

#include "game/economy/look_tile.h"
#include "game/economy/shop_balance.h"
#include "game/flow/menu_screen.h"
#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_world_view.h"
#include "scene/art/background_art.h"
#include "scene/art/sorting_layers.h"
#include "scene/ui_parts.h"

namespace scene {

namespace {

using namespace parts;
using platform::FontRole;
using platform::Object;
using platform::Vec2;

constexpr Vec2 kHeroTile{270, 250};
constexpr Vec2 kThemeTile{205, 215};
constexpr float kHeroRows[2] = {-465, -730};  // from the card's top
constexpr float kThemeRow = -1040;

// A tile's parts in proportion to its size: the picture above, the name, the plate along the foot.
struct TileParts {
    Object* tile = nullptr;
    Object* picture = nullptr;
};

// Returns the tile and its Picture area, left empty for the caller to fill by the look's kind. The
// tile starts with the plain and buy pictures and no state text; LookTile is handed the other
// variants.
TileParts tile(platform::Scene& scene, Object& card, const Look& look, Vec2 at, Vec2 size,
               const MenuSprites& menu) {
    Object& o = picture(scene, lookControlName(look), card, kTop, at, size, menu.look_tile);
    LookTile& behaviour = o.add<LookTile>();
    o.add<platform::Button>().on_click.add(behaviour, &LookTile::Press);
    behaviour.look = look.id;
    behaviour.tile = platform::handle_of(o.require<platform::UiImage>());
    behaviour.tile_plain = menu.look_tile;
    behaviour.tile_worn = menu.look_tile_worn;

    // From the foot up: the plate, the name, the picture in the rest.
    const Vec2 plate_size{size.x - 50, 66};
    // For a hero tile, 250 high: the plate spans 12 to 78, the name is centred at 100, and the
    // picture runs from 122 to 236, 14 short of the top.
    const float name_y = 12 + plate_size.y + 22;
    const float picture_bottom = name_y + 22;
    Object& view = scene.create("Picture", &o);
    add_rect(view, kBottom, kCentre, {0, (picture_bottom + size.y - 14) / 2},
             {size.x - 30, size.y - 14 - picture_bottom});
    label(scene, "Name", o, kBottom, {0, name_y}, {size.x - 24, 40}, look.name, 34, FontRole::title);

    Object& plate =
        picture(scene, "Plate", o, kBottom, {0, 12 + plate_size.y / 2}, plate_size, menu.look_buy);
    Object& coin = picture(scene, "Coin", plate, {0, 0.5f}, {34, 5}, {40, 40}, menu.coin);
    platform::UiText& state =
        label(scene, "Text", plate, kCentre, {0, 5}, {plate_size.x - 76, 52}, "", 36, FontRole::title);
    // The text has a width of 144 on a hero tile but only 79 on a theme tile, so it is fitted.
    state.fit_width = true;
    behaviour.plate = platform::handle_of(plate.require<platform::UiImage>());
    behaviour.state = platform::handle_of(state);
    behaviour.coin = coin.handle();
    behaviour.buy_plate = menu.look_buy;
    behaviour.unaffordable_plate = menu.look_unaffordable;
    behaviour.owned_plate = menu.look_use;
    behaviour.worn_plate = menu.look_worn;
    return {&o, &view};
}

// The hero standing in the tile, in the look's colours.
void hero_picture(Object& view, const CharacterArt& art) {
    view.add<platform::UiWorldView>().pixels_per_unit = 125;
    Object& hero = view.scene().create("Hero", &view);
    hero.set_local_position({-0.06f, -0.5f, 0});
    build_character_visual(hero, art);
}

// Three slabs of the theme on its sky.
void theme_picture(Object& view, const ThemeArt& theme) {
    platform::UiWorldView& world = view.add<platform::UiWorldView>();
    world.pixels_per_unit = 50;
    platform::Scene& scene = view.scene();
    // front() needs at least one picture; a theme without a backdrop shows its slabs alone.
    if (!theme.backdrop.empty()) {
        Object& sky = scene.create("Sky", &view);
        sky.set_local_position({0, -2.5f, 0});
        sky.add<platform::SpriteRenderer>(theme.backdrop.front()).sorting_layer = kBackgroundLayer;
    }
    for (int i = 0; i < 3; ++i) {
        Object& slab = scene.create("Slab", &view);
        // Heights of 0.5, 0 and -0.5 units: at 50 pixels per unit the slabs sit 25 apart.
        slab.set_local_position({0, 0.5f - 0.5f * static_cast<float>(i), 0});
        auto& renderer = slab.add<platform::SpriteRenderer>(theme.blocks->body);
        renderer.sorting_layer = kBlockLayer;
        // A palette shorter than three repeats: two colours give 0, 1, 0. The check also keeps the
        // remainder from dividing by zero.
        if (!theme.palette.empty())
            renderer.color = theme.palette[static_cast<std::size_t>(i) % theme.palette.size()];
    }
}

}  // namespace

Wardrobe& build_looks_page(platform::Scene& scene, Object& slot, Object& screen, const MenuSprites& menu,
                           std::shared_ptr<const LookArt> art) {
    // Kept on an object of its own, so the opener stays active while the page is switched off.
    MenuScreen& opener = scene.create("Looks").add<MenuScreen>();
    Object& page = dim_screen(scene, "LooksScreen");
    page.set_parent(&screen, false);
    Wardrobe& wardrobe = page.add<Wardrobe>();
    wardrobe.Looks = art->looks;

    Object& card = picture(scene, "LooksCard", page, kCentre, {0, kMenuCardLift}, kMenuCard, menu.card);
    card.require<platform::UiImage>().takes_input = true;
    label(scene, "Title", card, kTop, {0, -100}, {700, 120}, "LOOKS", 96, FontRole::title);
    Object& balance = picture(scene, "LooksBalance", card, kTop, {0, -215}, {330, 110}, menu.pill);
    picture(scene, "Coin", balance, {0, 0.5f}, {70, 2}, kCoinIcon, menu.coin);
    platform::UiText& coins =
        label(scene, "txt_coin", balance, {0, 0.5f}, {200, 4}, {200, 90}, "0", 60, FontRole::title);
    coins.align = platform::HAlign::left;
    coins.fit_width = true;
    balance.add<ShopBalance>().text = platform::handle_of(coins);

    label(scene, "HeroCaption", card, kTop, {0, -305}, {800, 56}, "HERO", 44, FontRole::label).color =
        kCaption;
    label(scene, "ThemeCaption", card, kTop, {0, -895}, {800, 56}, "COLUMN", 44, FontRole::label).color =
        kCaption;
    // These count tiles placed, not looks seen, so a look without art leaves no gap in the grid.
    int heroes = 0, themes = 0;
    for (const Look& look : art->looks) {
        if (look.kind == Look::Kind::hero) {
            const HeroLookArt* hero = art->hero(look.id);
            // Six is three columns by the two entries of kHeroRows; a seventh hero would index
            // past them, so it gets no tile.
            if (!hero || heroes >= 6) continue;
            // Columns lie at -290, 0 and 290. The fourth hero, with the count at 3, goes to column
            // 0 of row 1: x -290, y -730.
            const Vec2 at{(static_cast<float>(heroes % 3) - 1) * 290, kHeroRows[heroes / 3]};
            hero_picture(*tile(scene, card, look, at, kHeroTile, menu).picture, hero->art);
            ++heroes;
        } else {
            const ThemeArt* theme = art->theme(look.id);
            if (!theme || themes >= 4) continue;
            // Four tiles centred on the card, at x -330, -110, 110 and 330, with 15 between their
            // edges.
            const Vec2 at{(static_cast<float>(themes) - 1.5f) * 220, kThemeRow};
            theme_picture(*tile(scene, card, look, at, kThemeTile, menu).picture, *theme);
            ++themes;
        }
    }

    // Over the balance, as in the shop.
    Object& note = picture(scene, "NotEnoughCoins", card, kTop, {0, -215}, {560, 130}, menu.level_plates[3]);
    label(scene, "Text", note, kCentre, {0, 8}, {520, 80}, "Not enough coins", 48, FontRole::title);
    note.set_active(false);
    wardrobe.NotEnough = note.handle();

    plate_button(scene, "Btn_LooksClose", card, kBottom, {0, 100}, kButton, menu.quiet, "BACK")
        .on_click.add(opener, &MenuScreen::Close);
    page.set_active(false);
    opener.screen = page.handle();

    slot_button(scene, "Btn_Looks", slot, menu.accent, kButton, "LOOKS", 80)
        .on_click.add(opener, &MenuScreen::Open);
    // The wardrobe belongs to the page object, so the reference is good only while that exists.
    return wardrobe;
}

}  // namespace scene
