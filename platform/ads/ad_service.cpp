/*
 * Owns one advertising client and drives its events with unscaled frame time, so a change of time
 * scale does not slow them.
 */
#include "platform/ads/ad_service.h"

#include "platform/ads/local_ads.h"
#include "platform/scene.h"

namespace platform {

AdService::AdService(Scene& scene) : scene_(scene), settings_(ad_settings_from_environment()) {
    auto local = std::make_unique<LocalAds>(LocalAds::Config{settings_.load_delay, settings_.fill});
    local_ = local.get();
    client_ = std::move(local);
}

AdService::~AdService() = default;

void AdService::set_client(std::unique_ptr<AdsClient> client) {
    if (!client) return;
    // The cast comes before the move, which empties client; another kind of client leaves local_
    // null.
    local_ = dynamic_cast<LocalAds*>(client.get());
    client_ = std::move(client);
}

void AdService::input_phase() {
    client_->dispatch_events(scene_.time().unscaled_delta);
}

}  // namespace platform
