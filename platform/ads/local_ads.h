#pragma once
// The advertising service of our own: no network, nothing leaves the device. A load fills after a set
// delay of real time (or never, when filling is off); a shown advert becomes a full-screen card of the
// game's own that the scene draws from card() and closes through close(). A rewarded card is watched
// to the end after kRewardedWatchSeconds and earns its reward then; closed before that it earns
// nothing. An interstitial card can be closed after kInterstitialCloseSeconds. Everything runs on real
// time, so cards count down while play is paused.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ads/ads_client.h"

namespace platform {

enum class AdKind { rewarded, interstitial };

class LocalAds final : public AdsClient {
  public:
    static constexpr float kRewardedWatchSeconds = 5;
    static constexpr float kInterstitialCloseSeconds = 2;

    struct Config {
        float load_delay = 0.5f;  // real seconds from a load to its loaded event
        bool fill = true;         // false: loads never fill
    };

    // The card on the screen.
    struct Card {
        AdKind kind = AdKind::rewarded;
        int creative = 0;     // counts the cards shown: which of its designs the scene draws
        float shown_for = 0;  // real seconds
        bool reward_earned = false;
        // Seconds until the card may be closed (interstitial) or is watched to the end (rewarded).
        float seconds_left() const;
        bool closable() const;
    };

    explicit LocalAds(Config config) : config_(config) {}
    ~LocalAds() override;

    Config& config() { return config_; }

    void initialize(std::function<void()> on_complete) override;
    std::unique_ptr<Advert> create_rewarded(std::string_view unit_id) override;
    std::unique_ptr<Advert> create_interstitial(std::string_view unit_id) override;
    void dispatch_events(float real_seconds) override;

    const std::optional<Card>& card() const { return card_; }
    // The card's close control: false, doing nothing, with no card or before an interstitial may close.
    bool close();

  private:
    class LocalAdvert;
    enum class Event { loaded, opening, closed, earned_reward };
    struct Queued {
        std::uint64_t advert;  // serial of the advert, which may be gone by delivery
        Event event;
    };

    std::unique_ptr<Advert> create(AdKind kind, std::string_view unit_id);
    LocalAdvert* find(std::uint64_t serial) const;
    void forget(LocalAdvert& advert);
    void begin_show(LocalAdvert& advert);
    void queue(const LocalAdvert& advert, Event event);
    void deliver(const Queued& queued);

    Config config_;
    std::vector<LocalAdvert*> adverts_;  // alive, in creation order
    std::vector<Queued> queue_;
    std::vector<Queued> delivering_;  // reused by every dispatch
    std::vector<std::function<void()>> init_callbacks_;
    std::optional<Card> card_;
    std::uint64_t card_advert_ = 0;  // serial of the advert the card shows
    std::uint64_t next_serial_ = 1;
    int cards_shown_ = 0;
};

}  // namespace platform
