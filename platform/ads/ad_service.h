#pragma once
// The scene's one way to the advertising service: the client, and the settings it was made with.
// The local service unless a backend or a test puts another client in its place; it hands over the
// client's events at the start of every frame, in the input phase, where game handlers may run.

#include <memory>

#include "platform/ads/ad_settings.h"
#include "platform/ads/ads_client.h"
#include "platform/scene_system.h"

namespace platform {

class LocalAds;
class Scene;

class AdService final : public SceneSystem {
  public:
    // The settings come from the environment (ad_settings.h).
    explicit AdService(Scene& scene);
    ~AdService() override;

    const AdSettings& settings() const { return settings_; }
    AdsClient& client() { return *client_; }
    // The local service while it is the client: the scene draws its cards. Null otherwise.
    LocalAds* local() { return local_; }

    // Adverts made by the old client must be gone first.
    void set_client(std::unique_ptr<AdsClient> client);

    void input_phase() override;

  private:
    Scene& scene_;
    AdSettings settings_;
    std::unique_ptr<AdsClient> client_;
    LocalAds* local_ = nullptr;
};

}  // namespace platform
