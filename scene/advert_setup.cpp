#include "scene/advert_setup.h"

#include <cmath>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/ads/local_ads.h"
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

platform::LocalAds* local_ads(platform::Scene& scene) {
    return scene.system<platform::AdService>().local();
}

Object& design(platform::Scene& scene, Object& card, const std::string& name, const std::string& heading,
               const std::string& line) {
    Object& o = scene.create(name, &card);
    add_fill(o);
    label(scene, "Heading", o, kTop, {0, -270}, {840, 240}, heading, 92, FontRole::title);
    label(scene, "Line", o, kTop, {0, -1000}, {820, 150}, line, 52, FontRole::label).color = kCardText;
    return o;
}

void tiles_row(platform::Scene& scene, Object& parent, const MenuSprites& menu, float y, int first,
               int count) {
    const float step = kTitleTile.x + 20;
    for (int i = 0; i < count; ++i)
        picture(scene, "Tile", parent, kTop, {step * (static_cast<float>(i) - (count - 1) / 2.0f), y},
                kTitleTile, menu.title_tiles[(first + i) % 6]);
}

}  // namespace

void AdvertCardView::on_frame() {
    Follow();
}

void AdvertCardView::Follow() {
    platform::LocalAds* ads = local_ads(scene());
    const auto* shown = ads && ads->card() ? &*ads->card() : nullptr;
    platform::Object* o = card.get();
    if (!o) return;
    if (!shown) {
        if (o->active_self()) o->set_active(false);
        return;
    }
    if (!o->active_self()) o->set_active(true);
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (platform::Object* d = designs[i].get())
            d->set_active(i == static_cast<std::size_t>(shown->creative) % designs.size());

    const bool rewarded = shown->kind == platform::AdKind::rewarded;
    const int left = static_cast<int>(std::ceil(shown->seconds_left()));
    if (platform::UiText* text = countdown.get()) {
        if (rewarded)
            text->text = shown->reward_earned ? "Reward earned!" : "Reward in " + std::to_string(left);
        else
            text->text = left > 0 ? "Close in " + std::to_string(left) : "";
    }
    if (platform::Object* c = close.get(); c && c->active_self() != shown->closable())
        c->set_active(shown->closable());
    // Skipping a reward is the quiet choice; once it is earned, or on an interstitial, closing is the one.
    const bool skip = rewarded && !shown->reward_earned;
    if (platform::UiText* text = close_text.get()) text->text = skip ? "SKIP" : "CLOSE";
    if (platform::UiImage* image = close_image.get()) image->sprite = skip ? skip_look : close_look;
}

void AdvertCardView::Close() {
    if (platform::LocalAds* ads = local_ads(scene())) ads->close();
    Follow();
}

bool AdvertCardView::showing() const {
    const platform::Object* o = card.get();
    return o && o->active_in_scene();
}

AdvertCardView& build_advert_cards(platform::Scene& scene, const MenuSprites& menu,
                                   const ItemSprites& items) {
    Object& holder = scene.create("Adverts");
    AdvertCardView& view = holder.add<AdvertCardView>();

    Object& screen = dim_screen(scene, "AdvertCard");
    screen.require<platform::UiImage>().color = {0.01f, 0.01f, 0.05f, 0.85f};
    Object& card = picture(scene, "Card", screen, kCentre, {0, 0}, kAdCard, items.ad_card);
    Object& badge = picture(scene, "AdBadge", card, {0, 1}, {110, -80}, {120, 70}, items.ad_badge);
    label(scene, "Text", badge, kCentre, {0, 2}, {110, 60}, "AD", 40, FontRole::title);

    Object& level = design(scene, card, "DesignDifficulty", "CAN YOU\nTAKE IMPOSSIBLE?",
                           "A faster spike, trickier blocks\nand the best coin rate of all.");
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
    view.designs = {level.handle(), catalogue.handle(), shop.handle()};

    Object& pill = picture(scene, "Countdown", card, kBottom, {0, 330}, {560, 110}, menu.pill);
    view.countdown =
        platform::handle_of(label(scene, "Text", pill, kCentre, {0, 4}, {520, 90}, "", 56, FontRole::title));
    platform::Button& close =
        plate_button(scene, "Btn_AdClose", card, kBottom, {0, 150}, kButton, menu.quiet, "CLOSE");
    close.on_click.add(view, &AdvertCardView::Close);
    view.close_image = platform::handle_of(close.object().require<platform::UiImage>());
    view.skip_look = menu.quiet;
    view.close_look = menu.accent;
    view.close = close.object().handle();
    view.close_text = platform::handle_of(*close.object().find_child("Text")->get<platform::UiText>());

    screen.set_active(false);
    view.card = screen.handle();
    return view;
}

}  // namespace scene
