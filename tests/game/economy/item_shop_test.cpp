// A shop row: shown, it refreshes its asset and the game manager's counts from the store and fills its
// texts; a purchase below the limit with enough coins spends them, raises and stores the count, and
// sets the manager's count; the buy button is live only below the limit.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/economy/item.h"
#include "game/economy/item_infomation.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_image.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

using Kind = Save_system::ItemName;

// One shop row for the chosen kind, already shown when the constructor ends. The other three kinds
// are owned 0 times, so a count that changes for the wrong kind stands out.
struct ShopScene : flow_testing::FlowScene {
    ShopScene(Kind kind, int owned, int limit, int price, int coins)
        : FlowScene(
              {{"coin", coins}, {"Potion", 0}, {"ScoreBooster", 0}, {"BoostStarter", 0}, {"Revive", 0}}) {
        // The base has stored 0 for every kind by now; this replaces the 0 of the kind under test
        // before anything reads it.
        store.set_int(std::string(kKeys[static_cast<int>(kind)]), owned);
        for (int i = 0; i < 4; ++i) {
            auto made = std::make_shared<Item>();
            made->name = std::string("item ") + kKeys[i];
            // The loop number serves both as the kind and as the index into kKeys, so the enum and
            // that array must keep the same order.
            made->itemname = static_cast<Kind>(i);
            made->Max_amount = 5;
            made->price = 10;
            manager->Item.push_back(made);
        }
        // The row and the manager's list share this one item, so the limit, price and icon set
        // here replace the loop's 5 and 10 for both.
        asset = manager->Item[static_cast<std::size_t>(kind)];
        asset->Max_amount = limit;
        asset->price = price;
        asset->icon = std::make_shared<platform::SpriteArt>();
        {
            platform::Scene::Build build(scene);
            row_object = &scene.create("row");
            // Hidden before the component is added, so that the row is not shown until its item,
            // labels and button are all connected.
            row_object->set_active(false);
            row = &row_object->add<Item_Infomation>();
            row->item = asset;
            row->Item_name = text(*row_object, "name");
            row->Item_amount = text(*row_object, "amount");
            row->Item_image = platform::handle_of(scene.create("image", row_object).add<platform::UiImage>());
            platform::Object& buy = scene.create("buy", row_object);
            row->btn_buy = platform::handle_of(buy.add<platform::Button>());
            price_label = text(buy, "price").get();
        }
        // One frame runs before the row is shown, which gives the manager and the store's
        // component their start first.
        frame();
        row_object->set_active(true);
    }
    bool buyable() const { return row->btn_buy->interactable; }
    // The fallback of -99 keeps a missing key apart from a count of 0.
    int stored(Kind kind) const { return store.get_int(kKeys[static_cast<int>(kind)], -99); }

    // Indexed by the numeric value of the kind; a new or moved kind needs its key at the same
    // place here.
    static constexpr const char* kKeys[4] = {"Potion", "ScoreBooster", "BoostStarter", "Revive"};
    std::shared_ptr<Item> asset;
    platform::Object* row_object = nullptr;
    Item_Infomation* row = nullptr;
    platform::UiText* price_label = nullptr;
};

TEST(ItemShop, ShowingARowFillsItFromTheStore) {
    // Two owned, a limit of 5, a price of 45 and no coins. The button is live all the same, since
    // it looks at the limit and not at the coins.
    ShopScene s(Kind::BoostStarter, 2, 5, 45, 0);
    EXPECT_EQ(s.row->Item_name->text, "item BoostStarter");
    EXPECT_EQ(s.row->Item_image->sprite, s.asset->icon);
    EXPECT_EQ(s.row->Item_amount->text, "2 / 5");
    EXPECT_EQ(s.price_label->text, "45");
    EXPECT_EQ(s.manager->BoostStarter, 2);
    EXPECT_TRUE(s.buyable());

    // Changed behind the row's back; the text follows when the row is hidden and shown again.
    s.store.set_int("BoostStarter", 1);  // one used up in a run
    s.row_object->set_active(false);
    s.row_object->set_active(true);
    EXPECT_EQ(s.row->Item_amount->text, "1 / 5");
}

TEST(ItemShop, APurchaseIsOneSaveOfThePriceAndTheItemTogether) {
    ShopScene s(Kind::Revive, 1, 3, 150, 400);
    // Setting up may already have saved, so only the growth in the number of saves is checked.
    const std::size_t before = s.store.saves.size();
    s.row->BuyItem();
    ASSERT_EQ(s.store.saves.size(), before + 1)
        << "a crash between two saves would keep one without the other";
    const platform::PrefValues& saved = s.store.saves.back();
    // The one save holds both sides of the purchase: 400 - 150 = 250 coins, and the item's count
    // up from 1 to 2.
    EXPECT_EQ(std::get<std::int32_t>(saved.at("coin")), 250);
    EXPECT_EQ(std::get<std::int32_t>(saved.at("Revive")), 2);
}

TEST(ItemShop, APurchaseChecksTheLimitThenTheCoins) {
    struct Case {
        const char* what;
        Kind kind;
        int owned, limit, price, coins;
        bool bought;
        bool buyable_after;
    };
    // The limit decides first: at 5 of 5, or 7 of 5, even 1000 coins buy nothing. Then the price:
    // 150 coins are enough for 150 and 149 are not. After a refusal for coins the button stays
    // live, while buying the fifth of five shuts it although 70 coins are left.
    const Case cases[] = {
        {"the last one below the limit", Kind::ScoreBooster, 4, 5, 30, 100, true, false},
        {"a potion, with coins to spare", Kind::HealthPotion, 0, 5, 30, 100, true, true},
        {"exactly the price", Kind::Revive, 1, 3, 150, 150, true, true},
        {"one coin short", Kind::Revive, 1, 3, 150, 149, false, true},
        {"at the limit", Kind::BoostStarter, 5, 5, 10, 1000, false, false},
        {"above the limit, as an edited file may hold", Kind::BoostStarter, 7, 5, 10, 1000, false, false},
        {"a limit of 0", Kind::HealthPotion, 0, 0, 10, 1000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopScene s(c.kind, c.owned, c.limit, c.price, c.coins);
        EXPECT_EQ(s.buyable(), c.owned < c.limit) << "before";
        // Made anew for each case, so the messages searched below come from this purchase alone.
        platform::log::Capture log;
        s.row->BuyItem();
        // A refused purchase leaves the count as it was, even above the limit: 7 stays 7 and the
        // row shows "7 / 5".
        const int owned = c.bought ? c.owned + 1 : c.owned;
        EXPECT_EQ(s.asset->current_amount, owned);
        EXPECT_EQ(s.stored(c.kind), owned);
        EXPECT_EQ(s.store.get_int("coin", -1), c.bought ? c.coins - c.price : c.coins);
        EXPECT_EQ(s.manager->Coin, c.bought ? c.coins - c.price : c.coins);
        EXPECT_EQ(s.row->Item_amount->text, std::to_string(owned) + " / " + std::to_string(c.limit));
        EXPECT_EQ(s.buyable(), c.buyable_after);
        EXPECT_EQ(log.contains("You have coin to use"), c.bought);
        EXPECT_FALSE(log.contains("You don't have enogh coin")) << "a failed purchase shows nothing";
    }
}

TEST(ItemShop, APurchaseSetsTheGameManagersCountOfThatKind) {
    for (int k = 0; k < 4; ++k) {
        const Kind kind = static_cast<Kind>(k);
        ShopScene s(kind, 1, 5, 10, 100);
        s.row->BuyItem();
        // Listed in the order of the enum, so that index k is the count of the kind just bought:
        // it goes from 1 to 2 and the others stay at their stored 0.
        const int counts[4] = {s.manager->HealthPotion, s.manager->ScoreBooster, s.manager->BoostStarter,
                               s.manager->Revive};
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(counts[other], other == k ? 2 : 0) << k << " " << other;
    }
}

}  // namespace
