/*
 * Makes the four goods for sale and builds the shop screen that sells them. shop_items creates the
 * Item assets; build_shop works from the manager's Item list, which must be filled before it runs,
 * giving each entry an icon and a row bound to it. The rows share one not-enough note and one coin
 * flight. The returned Shop points at objects held by the scene, among them the slot for the looks
 * page's button.
 */
#include "scene/shop_setup.h"

#include <string>

#include "game/economy/coin_flight.h"
#include "game/economy/shop_balance.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "scene/ui_parts.h"

namespace scene {

namespace {

using namespace parts;
using platform::FontRole;
using platform::Object;
using platform::Vec2;

constexpr Vec2 kBuyButton{250, 140};
constexpr Vec2 kRow{860, 214};
// Rows sit at -380, -605, -830 and -1055; the step of 225 leaves 11 between rows 214 high.
constexpr float kFirstRow = -380;  // from the card's top
constexpr float kRowStep = 225;

struct RowExtras {
    platform::Handle<Object> not_enough;
    platform::Handle<CoinFlight> flight;
};

// Names of the buy controls, in ItemName order, for scripts.
constexpr const char* kBuyNames[4] = {"Buy_Potion", "Buy_ScoreBooster", "Buy_BoostStarter", "Buy_Revive"};

// The index sets both the row's place and its buy control's name, so it must stay below 4. The
// texts start empty; Item_Infomation gets the handles to them along with the item.
Item_Infomation& row(platform::Scene& scene, Object& card, std::size_t index,
                     const std::shared_ptr<Item>& item, const MenuSprites& menu, const ItemSprites& art,
                     const RowExtras& extras) {
    Object& plate = picture(scene, "ShopRow" + std::to_string(index), card, kTop,
                            {0, kFirstRow - kRowStep * static_cast<float>(index)}, kRow, art.shop_row);
    Item_Infomation& info = plate.add<Item_Infomation>();
    // The item is shared with the manager's list, so it must already carry its icon or get it
    // through that same object.
    info.item = item;
    info.Item_image =
        platform::handle_of(*picture(scene, "Item_image", plate, kCentre, {-335, 4}, {150, 150}, nullptr)
                                 .get<platform::UiImage>());
    // The three texts share a left edge at -240 from the row's centre: -40 less half of 400 here,
    // -60 less half of 360 for the next one.
    platform::UiText& name =
        label(scene, "Item_name", plate, kCentre, {-40, 52}, {400, 70}, "", 52, FontRole::title);
    name.align = platform::HAlign::left;
    info.Item_name = platform::handle_of(name);
    platform::UiText& about =
        label(scene, "Item_about", plate, kCentre, {-60, 2}, {360, 50}, "", 34, FontRole::label);
    about.align = platform::HAlign::left;
    about.fit_width = true;
    info.Item_about = platform::handle_of(about);
    platform::UiText& amount =
        label(scene, "Item_amount", plate, kCentre, {-40, -50}, {400, 56}, "", 42, FontRole::label);
    amount.align = platform::HAlign::left;
    amount.fit_width = true;  // a count above its limit (an edited store) stays within the row
    amount.color = kCaption;
    info.Item_amount = platform::handle_of(amount);

    // Spans 157 to 407 from the row's centre, inside the right edge at 430.
    Object& buy = picture(scene, kBuyNames[index], plate, kCentre, {282, 0}, kBuyButton, menu.accent);
    platform::Button& button = buy.add<platform::Button>();
    button.on_click.add(info, &Item_Infomation::BuyItem);
    info.buy_plate = menu.accent;
    info.unaffordable_plate = menu.unaffordable;
    info.NotEnough = extras.not_enough;
    info.flight = extras.flight;
    picture(scene, "Coin", buy, kCentre, {-70, 10}, {64, 64}, menu.coin);
    platform::UiText& price =
        label(scene, "Text", buy, kCentre, {30, 10}, {150, 90}, "", 62, FontRole::title);
    price.align = platform::HAlign::left;
    info.btn_buy = platform::handle_of(button);
    return info;
}

}  // namespace

std::vector<std::shared_ptr<Item>> shop_items() {
    using Kind = Save_system::ItemName;
    // Each call makes a separate asset; its icon is set later, by build_shop.
    const auto item = [](std::string name, std::string about, Kind kind, int most, int price) {
        auto asset = std::make_shared<Item>();
        asset->name = std::move(name);
        asset->about = std::move(about);
        asset->itemname = kind;
        asset->Max_amount = most;
        asset->price = price;
        return asset;
    };
    // Against the coin rates: on Easy a potion is about four runs of 40 blocks (a good run of 80, under
    // three); from Normal up, where runs pay some three times as much, one or two. A revive, the
    // strongest, is the dearest and the fewest.
    return {item("Health Potion", "Gives back a lost heart in a run", Kind::HealthPotion, 5, 40),
            item("Score Booster", "Doubles the points for a while", Kind::ScoreBooster, 5, 60),
            item("Boost Starter", "A dash that breaks blocks for you", Kind::BoostStarter, 5, 80),
            item("Revive", "Play on once after the spike wins", Kind::Revive, 3, 120)};
}

Shop build_shop(platform::Scene& scene, GameManager& manager, Object& slot, const MenuSprites& menu,
                const ItemSprites& art) {
    Shop shop;
    // The MenuScreen sits outside the screen it opens, because that screen starts switched off.
    Object& holder = scene.create("Shop");
    shop.screen = &holder.add<MenuScreen>();

    Object& screen = dim_screen(scene, "ShopScreen");
    Object& card = picture(scene, "ShopCard", screen, kCentre, {0, kMenuCardLift}, kMenuCard, menu.card);
    card.require<platform::UiImage>().takes_input = true;
    label(scene, "Title", card, kTop, {0, -100}, {700, 120}, "SHOP", 96, FontRole::title);
    Object& balance = picture(scene, "ShopBalance", card, kTop, {0, -215}, {330, 110}, menu.pill);
    picture(scene, "Coin", balance, {0, 0.5f}, {70, 2}, kCoinIcon, menu.coin);
    platform::UiText& coins =
        label(scene, "txt_coin", balance, {0, 0.5f}, {200, 4}, {200, 90}, "0", 60, FontRole::title);
    coins.align = platform::HAlign::left;
    coins.fit_width = true;
    balance.add<ShopBalance>().text = platform::handle_of(coins);

    // Over the balance, where the eye goes when a price is out of reach.
    Object& note = picture(scene, "NotEnoughCoins", card, kTop, {0, -215}, {560, 130}, menu.level_plates[3]);
    label(scene, "Text", note, kCentre, {0, 8}, {520, 80}, "Not enough coins", 48, FontRole::title);
    note.set_active(false);
    CoinFlight& flight = card.add<CoinFlight>();
    flight.from = balance.handle();
    flight.coin = menu.coin;
    const RowExtras extras{note.handle(), platform::handle_of(flight)};

    // In the order of kBuyNames and the manager's list: reorder one and the others must follow, or
    // a row shows another item's icon.
    const platform::Sprite icons[4] = {menu.potion, menu.cookie, menu.booster, art.revive};
    // Four is the length of both icons and kBuyNames, so a longer list shows only its first four
    // entries.
    for (std::size_t i = 0; i < manager.Item.size() && i < 4; ++i) {
        // A null entry leaves its place on the card blank, but shop.rows closes up: with entry 1
        // null, rows[1] is entry 2.
        if (!manager.Item[i]) continue;
        manager.Item[i]->icon = icons[i];
        shop.rows.push_back(&row(scene, card, i, manager.Item[i], menu, art, extras));
    }
    // Back and the looks page side by side along the foot.
    const Vec2 foot{390, 150};
    // Two places 390 wide, centred at -205 and 205, span -400 to -10 and 10 to 400, with 20
    // between them.
    plate_button(scene, "Btn_ShopClose", card, kBottom, {-205, 100}, foot, menu.quiet, "BACK")
        .on_click.add(*shop.screen, &MenuScreen::Close);
    // Only an empty rectangle of BACK's size, for the button that build_looks_page makes.
    Object& looks = scene.create("LooksSlot", &card);
    add_rect(looks, kBottom, kCentre, {205, 100}, foot);
    shop.looks_slot = &looks;
    shop.screen_root = &screen;
    screen.set_active(false);
    shop.screen->screen = screen.handle();

    slot_button(scene, "Btn_Shop", slot, menu.quiet, kButton, "SHOP", 40)
        .on_click.add(*shop.screen, &MenuScreen::Open);
    return shop;
}

}  // namespace scene
