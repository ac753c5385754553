/*
 * Builds the advert card once, hidden, and gives its view handles to the parts it works with. The
 * three designs are panels stacked on the same card, and the countdown and close button are shared
 * by them. The view is filled in as the parts are made, and the screen is switched off at the end.
 */
#include "scene/advert_setup.h"

#include <string>

#include "platform/scene.h"
#include "platform/ui/button.h"
#include "scene/ui_parts.h"

namespace scene {

namespace {

using namespace parts;
using platform::FontRole;
using platform::Object;
using platform::Vec2;

constexpr platform::Color kCardText{0.92f, 0.95f, 1, 1};

// Makes one design's panel with the heading and line all three have in common, and returns it so
// that the caller can add its own pictures.
Object& design(platform::Scene& scene, Object& card, const std::string& name, const std::string& heading,
               const std::string& line) {
    Object& o = scene.create(name, &card);
    add_fill(o);
    label(scene, "Heading", o, kTop, {0, -270}, {840, 240}, heading, 92, FontRole::title);
    platform::UiText& text = label(scene, "Line", o, kTop, {0, -960}, {820, 130}, line, 48, FontRole::label);
    text.color = kCardText;
    text.fit_width = true;
    return o;
}

void tiles_row(platform::Scene& scene, Object& parent, const MenuSprites& menu, float y, int first,
               int count) {
    const float step = kTitleTile.x + 20;
    // Offsets are taken from the row's middle, so any count stays centred: 4 tiles sit at -1.5,
    // -0.5, 0.5 and 1.5 steps. Sprites wrap round after the sixth, so first 3 with count 4 shows
    // 3, 4, 5, 0.
    for (int i = 0; i < count; ++i)
        picture(scene, "Tile", parent, kTop, {step * (static_cast<float>(i) - (count - 1) / 2.0f), y},
                kTitleTile, menu.title_tiles[(first + i) % 6]);
}

}  // namespace

AdvertCardView& build_advert_cards(platform::Scene& scene, const MenuSprites& menu, const ItemSprites& items,
                                   int cheapest_price) {
    // The view lives on an object of its own, outside the screen, so switching the screen off
    // leaves the view's object active.
    Object& holder = scene.create("Adverts");
    AdvertCardView& view = holder.add<AdvertCardView>();

    Object& screen = dim_screen(scene, "AdvertCard");
    screen.require<platform::UiImage>().color = {0.01f, 0.01f, 0.05f, 0.85f};
    Object& card = picture(scene, "Card", screen, kCentre, {0, kMenuCardLift}, kAdCard, items.ad_card);
    Object& badge = picture(scene, "AdBadge", card, {0, 1}, {110, -80}, {120, 70}, items.ad_badge);
    label(scene, "Text", badge, kCentre, {0, 2}, {110, 60}, "AD", 40, FontRole::title);

    Object& level = design(scene, card, "DesignDifficulty", "CAN YOU\nTAKE IMPOSSIBLE?",
                           "A faster spike, trickier blocks\nand the best coin rate of all.");
    // Rows of 5, 4 and 3 tiles at y -500, -660 and -820, starting from sprites 0, 2 and 4.
    for (int row = 0; row < 3; ++row) tiles_row(scene, level, menu, -500 - 160.0f * row, row * 2, 5 - row);
    Object& catalogue = design(scene, card, "DesignCatalogue", "MEET\nEVERY BLOCK",
                               "Twenty kinds in six families:\nlearn them under BLOCKS in the menu.");
    tiles_row(scene, catalogue, menu, -560, 0, 6);
    tiles_row(scene, catalogue, menu, -740, 3, 4);
    Object& shop = design(scene, card, "DesignShop", "STOCK UP\nIN THE SHOP",
                          "Potions, score boosters, boost\nstarters and revives for your coins.");
    const platform::Sprite icons[4] = {menu.potion, menu.cookie, menu.booster, items.revive};
    for (int i = 0; i < 4; ++i)
        picture(scene, "Icon", shop, kTop, {-300 + 200.0f * i, -650}, {190, 190}, icons[i]);
    // The order matters: dare_design and shop_design below are indices into this list, so they
    // must change with it.
    view.designs = {level.handle(), catalogue.handle(), shop.handle()};
    view.dare_design = 0;
    view.shop_design = 2;
    view.cheapest_price = cheapest_price;

    Object& pill = picture(scene, "Countdown", card, kBottom, {0, 270}, {560, 110}, menu.pill);
    view.countdown =
        platform::handle_of(label(scene, "Text", pill, kCentre, {0, 4}, {520, 90}, "", 56, FontRole::title));
    platform::Button& close =
        plate_button(scene, "Btn_AdClose", card, kBottom, {0, 110}, kButton, menu.quiet, "CLOSE");
    close.on_click.add(view, &AdvertCardView::Close);
    view.close_image = platform::handle_of(close.object().require<platform::UiImage>());
    // The same sprite the button was built with, so it starts out in its skip look.
    view.skip_look = menu.quiet;
    view.close_look = menu.accent;
    view.close = close.object().handle();
    // Relies on plate_button naming its label "Text"; the lookup is dereferenced without a check.
    view.close_text = platform::handle_of(*close.object().find_child("Text")->get<platform::UiText>());

    screen.set_active(false);
    view.card = screen.handle();
    return view;
}

}  // namespace scene
