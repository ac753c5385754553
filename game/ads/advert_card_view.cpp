#include "game/ads/advert_card_view.h"

#include <cmath>
#include <string>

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
