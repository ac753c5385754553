/*
 * Adds the item and advert parts to a scene whose flow is already built. The run's item controls
 * come first, then the shop and the catalogue if the menu has slots for them, then the wiring
 * between the ads manager and the result dialog. The advert cards come last, with the lowest item
 * price.
 */
#include "scene/items_setup.h"

#include "game/ads/ads_manager.h"
#include "game/economy/item.h"
#include "platform/ads/ad_service.h"
#include "platform/scene.h"
#include "scene/art/item_art.h"
#include "scene/run_items_setup.h"

namespace scene {

Items build_items(platform::Scene& scene, const Flow& flow, CharactorControl& character,
                  ScoreController& score, platform::Object* boost_banner,
                  std::shared_ptr<const BlockArt> blocks, const MenuSprites& menu) {
    Items items;
    const ItemSprites art = make_item_sprites();
    GameManager& manager = *flow.manager;
    wire_run_items(scene, manager, character, score, boost_banner, art);

    // With no menu, or one without the named slot, that screen is skipped and its part of the
    // returned Items keeps its default, so callers must allow for a null catalogue.
    platform::Object* menu_root = manager.MainMenu.empty() ? nullptr : manager.MainMenu.front().get();
    if (platform::Object* slot = menu_root ? menu_root->find_child("ShopSlot") : nullptr)
        items.shop = build_shop(scene, manager, *slot, menu, art);
    if (platform::Object* slot = menu_root ? menu_root->find_child("CatalogueSlot") : nullptr)
        items.catalogue = &build_catalogue(scene, *slot, std::move(blocks), menu, art);
    if (flow.practice && items.catalogue) flow.practice->catalogue = platform::handle_of(*items.catalogue);

    if (AdsManager* ads = flow.result ? flow.result->adsManager.get() : nullptr) {
        const platform::AdSettings& settings = scene.system<platform::AdService>().settings();
        ads->totalScore = flow.result->object().handle();
        ads->on_reward_earned.add(*flow.result, &TotalScore_Dialog::DoubleMoney);
        ads->rewardedAdUnitId = settings.rewarded_unit;
        ads->interstitialAdUnitId = settings.interstitial_unit;
    }
    // Zero stands for "no price yet": prices of 30, 10 and 20 leave 10, and with no items the
    // cards are given 0.
    int cheapest = 0;
    for (const auto& item : manager.Item)
        if (item && (cheapest == 0 || item->price < cheapest)) cheapest = item->price;
    items.adverts = &build_advert_cards(scene, menu, art, cheapest);
    return items;
}

}  // namespace scene
