/*
 * Collects the shop, double score, boost, advert and catalogue parts of a state dump as JSON, and
 * names the item screen or advert that is up. items_state builds its larger sections through one
 * helper each; they read the live scene or a singleton instance afresh and keep nothing between
 * calls. A missing manager, controller or character gives false, null or an empty string in place
 * of a failure, so the top-level keys stay the same whether or not those objects exist.
 */
#include "harness/items_dump.h"

#include "game/ads/ads_manager.h"
#include "game/blocks/block_detail_generator.h"
#include "game/blocks/block_display.h"
#include "game/character/charactor_control.h"
#include "game/economy/item.h"
#include "game/economy/item_infomation.h"
#include "game/live_object.h"
#include "game/persistence/save_system.h"
#include "game/scoring/double_score_circle.h"
#include "game/scoring/score_controller.h"
#include "harness/dump.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/local_ads.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "scene/advert_setup.h"

namespace harness {

namespace {

// Every shop row, shown or not, in ItemName order.
nlohmann::json shop_rows(platform::Scene& scene) {
    // Rows are gathered by kind first and written afterwards, so the output does not depend on the
    // order of the scene's behaviours.
    nlohmann::json rows = nlohmann::json::array();
    Save_system* save = Save_system::instance.get();
    const Item_Infomation* by_kind[4] = {};
    for (platform::Behaviour* b : scene.behaviours())
        if (const auto* row = dynamic_cast<const Item_Infomation*>(b); row && row->item) {
            const auto kind = static_cast<int>(row->item->itemname);
            // The bounds test guards the array index, and the first row found for a kind is kept,
            // so a second one adds no duplicate. A kind without a row is left out: rows for kinds
            // 0 and 2 alone give an array of two.
            if (kind >= 0 && kind < 4 && !by_kind[kind]) by_kind[kind] = row;
        }
    for (const Item_Infomation* row : by_kind) {
        if (!row) continue;
        const platform::Button* buy = row->btn_buy.get();
        // A row without a buy button reads the same as one whose button is disabled.
        rows.push_back({{"item", save ? save->getItemname(row->item->itemname) : std::string()},
                        {"owned", row->item->current_amount},
                        {"limit", row->item->Max_amount},
                        {"price", row->item->price},
                        {"buy", buy != nullptr && buy->interactable}});
    }
    return rows;
}

// Null stands for no score controller at all; with one, only fill is null while no live ring
// carries a DoubleScoreCircle.
nlohmann::json double_score() {
    const ScoreController* score = ScoreController::instance.get();
    if (!score) return nullptr;
    nlohmann::json fill = nullptr;
    if (const platform::Object* ring = liveObject(score->Temp_doublescore))
        if (const auto* circle = ring->get<DoubleScoreCircle>()) fill = circle->fill();
    return {{"multiplier", score->CookiesValue}, {"fill", fill}};
}

nlohmann::json adverts(platform::Scene& scene) {
    const AdsManager* manager = scene.find_first<AdsManager>();
    const platform::LocalAds* local = scene.system<platform::AdService>().local();
    // Compares against the one card the local service holds, so both kinds cannot read as showing
    // at once.
    const auto showing = [&](platform::AdKind kind) {
        return local && local->card() && local->card()->kind == kind;
    };
    return {{"rewarded",
             {{"loaded", manager && manager->rewardedLoaded()},
              {"showing", showing(platform::AdKind::rewarded)}}},
            {"interstitial",
             {{"loaded", manager && manager->interstitialLoaded()},
              {"showing", showing(platform::AdKind::interstitial)}}},
            {"getDoubleCoin", manager && manager->getDoubleCoin}};
}

// The catalogue's rows once built, in their order: the title, the kinds of the specimen's blocks, and the
// first of them (null without).
nlohmann::json catalogue_rows(platform::Scene& scene) {
    nlohmann::json rows = nlohmann::json::array();
    for (platform::Behaviour* b : scene.behaviours()) {
        const auto* row = dynamic_cast<const BlockDisplay*>(b);
        if (!row || !row->entry()) continue;
        // A row shows both directions of its kinds: the specimen's blocks are its children.
        nlohmann::json kinds = nlohmann::json::array();
        // Children without an IBlock are passed over, and an entry with no specimen still gets its
        // row, with kind null and kinds empty.
        if (platform::Object* specimen = row->specimen())
            for (std::size_t i = 0; i < specimen->child_count(); ++i)
                if (IBlock* block = specimen->child(i)->get<IBlock>())
                    kinds.push_back(block_type_name(block->getType()));
        rows.push_back({{"name", row->entry()->name},
                        {"kind", kinds.empty() ? nlohmann::json(nullptr) : kinds.front()},
                        {"kinds", kinds}});
    }
    return rows;
}

}  // namespace

nlohmann::json items_state(platform::Scene& scene) {
    nlohmann::json state;
    state["shop"] = shop_rows(scene);
    state["doubleScore"] = double_score();
    const CharactorControl* character = CharactorControl::instance.get();
    state["boosting"] = character && character->Boosting;
    state["ads"] = adverts(scene);
    state["catalogue"] = catalogue_rows(scene);
    return state;
}

// The advert is tested first because the shop or catalogue may still be active under its card. An
// empty optional means that none of the three is up.
std::optional<std::string> items_screen(platform::Scene& scene) {
    if (const AdvertCardView* card = scene.find_first<AdvertCardView>(); card && card->showing())
        return "advert";
    // The rows and the catalogue's builder are active only while their screen is.
    if (scene.find_first<Item_Infomation>()) return "shop";
    if (scene.find_first<BlockDetail_Generator>()) return "catalogue";
    return std::nullopt;
}

}  // namespace harness
