/*
 * Mirrors the local advert service's current card onto scene objects: whether it shows, which
 * design, the countdown and the close button. Follow does all of this and remembers nothing
 * between calls, reading the service, the save and the wallet afresh each time. A press on Close
 * goes to the service first and then through Follow, so the screen shows the outcome without
 * waiting for the next frame.
 */
#include "game/ads/advert_card_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/economy/coin_handler.h"
#include "game/persistence/save_system.h"
#include "platform/ads/ad_service.h"
#include "platform/ads/local_ads.h"
#include "platform/scene.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace {

platform::LocalAds* local_ads(platform::Scene& scene) {
    return scene.system<platform::AdService>().local();
}

}  // namespace

void AdvertCardView::on_frame() {
    Follow();
}

void AdvertCardView::Follow() {
    platform::LocalAds* ads = local_ads(scene());
    // Null stands both for no local adverts and for no card at present, so one test below hides
    // the card in either case.
    const auto* shown = ads && ads->card() ? &*ads->card() : nullptr;
    platform::Object* o = card.get();
    if (!o) return;
    if (!shown) {
        if (o->active_self()) o->set_active(false);
        return;
    }
    if (!o->active_self()) o->set_active(true);
    // Worked out again each frame, so the design can change under an open card if the difficulty
    // or the coins do.
    const std::size_t chosen = Chosen(shown->creative);
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (platform::Object* d = designs[i].get()) d->set_active(i == chosen);

    const bool rewarded = shown->kind == platform::AdKind::rewarded;
    // Rounded up, so 4.2 seconds reads as 5 and an interstitial's text empties only when no time
    // is left.
    const int left = static_cast<int>(std::ceil(shown->seconds_left()));
    // The plate is the text's parent. Its active flag equals "text is empty" exactly when the two
    // disagree, and only then is it switched.
    if (platform::UiText* text = countdown.get()) {
        if (rewarded)
            text->text = shown->reward_earned ? "Reward earned!" : "Reward in " + std::to_string(left);
        else
            text->text = left > 0 ? "Close in " + std::to_string(left) : "";
        // No empty plate once there is nothing to count.
        if (platform::Object* pill = text->object().parent();
            pill && pill->active_self() == text->text.empty())
            pill->set_active(!text->text.empty());
    }
    if (platform::Object* c = close.get(); c && c->active_self() != shown->closable())
        c->set_active(shown->closable());
    // Skipping a reward is the quiet choice; once it is earned, or on an interstitial, closing is the one.
    const bool skip = rewarded && !shown->reward_earned;
    if (platform::UiText* text = close_text.get()) text->text = skip ? "SKIP" : "CLOSE";
    if (platform::UiImage* image = close_image.get()) image->sprite = skip ? skip_look : close_look;
}

// A rule whose save or wallet is absent lets its design through. An index of SIZE_MAX matches no
// design, which turns that rule off.
bool AdvertCardView::Fits(std::size_t design) const {
    if (design == dare_design)
        if (Save_system* save = Save_system::instance.get())
            return save->LoadDifficulty() != Save_system::DifficultyLevel::Impossible;
    if (design == shop_design)
        if (const Coin_Handler* wallet = Coin_Handler::Instance.get())
            return wallet->CheckCoin(cheapest_price);
    return true;
}

// Walks once round the designs from the creative's own place: creative 5 with 3 designs tries 2,
// 0, then 1. A negative creative counts as 0.
std::size_t AdvertCardView::Chosen(int creative) const {
    if (designs.empty()) return 0;
    const std::size_t first = static_cast<std::size_t>(std::max(creative, 0)) % designs.size();
    for (std::size_t step = 0; step < designs.size(); ++step)
        if (const std::size_t i = (first + step) % designs.size(); Fits(i)) return i;
    // When no design fits, the starting one is shown anyway rather than a blank card.
    return first;
}

void AdvertCardView::Close() {
    if (platform::LocalAds* ads = local_ads(scene())) ads->close();
    Follow();
}

bool AdvertCardView::showing() const {
    const platform::Object* o = card.get();
    return o && o->active_in_scene();
}
