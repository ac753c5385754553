/*
 * Runs adverts as a small state machine driven by the frame clock: load() only starts a timer,
 * show() only puts up a card, and dispatch_events() moves both on and reports what happened. The
 * service and its adverts point at each other without owning, so the destructor on each side
 * unhooks the other. Queued events and the card name an advert by serial, never by pointer, which
 * lets an advert be destroyed while either still refers to it. One card exists at a time, shared
 * by all adverts.
 */
#include "platform/ads/local_ads.h"

#include <algorithm>
#include <string>

namespace platform {

class LocalAds::LocalAdvert final : public Advert {
  public:
    LocalAdvert(LocalAds& service, AdKind kind, std::uint64_t serial)
        : service_(&service), kind_(kind), serial_(serial) {}
    ~LocalAdvert() override {
        if (service_) service_->forget(*this);
    }

    void load(const AdRequest&) override {
        // A load during the advert's own show is ignored. In any other state it starts the delay
        // afresh, so repeating it while loading postpones the fill, and repeating it once loaded
        // gives up the loaded advert.
        if (showing()) return;
        state_ = State::loading;
        loading_for_ = 0;
    }
    bool is_loaded() const override { return state_ == State::loaded; }
    void show() override {
        // With another card up the advert stays loaded, so the caller can show it later without a
        // new load.
        if (state_ != State::loaded || !service_ || service_->card_) return;
        state_ = State::spent;
        service_->begin_show(*this);
    }

    AdKind kind() const { return kind_; }
    std::uint64_t serial() const { return serial_; }
    bool showing() const { return service_ && service_->card_ && service_->card_advert_ == serial_; }
    void orphan() { service_ = nullptr; }

    // Real time passing for a load in flight; true when it has filled.
    bool advance_load(float seconds, const Config& config) {
        // The config is read on every dispatch, so changes reach loads in flight; with filling off
        // the load stays pending and its time stands still. With a delay of 0.5 and dispatches of
        // 0.2 seconds, it fills on the third, at about 0.6.
        if (state_ != State::loading || !config.fill) return false;
        loading_for_ += seconds;
        if (loading_for_ < config.load_delay) return false;
        state_ = State::loaded;
        return true;
    }

  private:
    enum class State { idle, loading, loaded, spent };
    LocalAds* service_;  // null once the service is gone
    AdKind kind_;
    std::uint64_t serial_;
    State state_ = State::idle;
    float loading_for_ = 0;
};

float LocalAds::Card::seconds_left() const {
    const float needed = kind == AdKind::rewarded ? kRewardedWatchSeconds : kInterstitialCloseSeconds;
    return std::max(0.0f, needed - shown_for);
}

bool LocalAds::Card::closable() const {
    // A rewarded card may be left early, giving up its reward.
    return kind == AdKind::rewarded || seconds_left() <= 0;
}

LocalAds::~LocalAds() {
    // Adverts that outlive their service must not reach back into it.
    for (LocalAdvert* advert : adverts_) advert->orphan();
}

void LocalAds::initialize(std::function<void()> on_complete) {
    // An empty function is dropped here because calling one later would throw.
    if (on_complete) init_callbacks_.push_back(std::move(on_complete));
}

std::unique_ptr<Advert> LocalAds::create_rewarded(std::string_view unit_id) {
    return create(AdKind::rewarded, unit_id);
}

std::unique_ptr<Advert> LocalAds::create_interstitial(std::string_view unit_id) {
    return create(AdKind::interstitial, unit_id);
}

std::unique_ptr<Advert> LocalAds::create(AdKind kind, std::string_view /*unit_id*/) {
    // Serials are not reused, so an event queued for a destroyed advert cannot reach a newer one,
    // even one at the same address.
    auto advert = std::make_unique<LocalAdvert>(*this, kind, next_serial_++);
    adverts_.push_back(advert.get());
    return advert;
}

LocalAds::LocalAdvert* LocalAds::find(std::uint64_t serial) const {
    for (LocalAdvert* advert : adverts_)
        if (advert->serial() == serial) return advert;
    return nullptr;
}

void LocalAds::forget(LocalAdvert& advert) {
    // Its queued events stay behind; deliver() drops them when the serial is no longer found.
    std::erase(adverts_, &advert);
    // Its card goes with it, silently: nobody is left to tell.
    if (card_ && card_advert_ == advert.serial()) card_.reset();
}

void LocalAds::begin_show(LocalAdvert& advert) {
    card_ = Card{advert.kind(), cards_shown_++, 0, false};
    card_advert_ = advert.serial();
    queue(advert, Event::opening);
}

void LocalAds::queue(const LocalAdvert& advert, Event event) {
    queue_.push_back({advert.serial(), event});
}

bool LocalAds::close() {
    if (!card_ || !card_->closable()) return false;
    LocalAdvert* advert = find(card_advert_);
    // A rewarded card's time grows only in dispatch_events(), which queues the reward in the same
    // step as the time runs out. The reward is therefore always ahead of this closed event in the
    // queue.
    card_.reset();
    if (advert) queue(*advert, Event::closed);
    return true;
}

void LocalAds::dispatch_events(float real_seconds) {
    const float seconds = std::max(0.0f, real_seconds);
    for (LocalAdvert* advert : adverts_)
        if (advert->advance_load(seconds, config_)) queue(*advert, Event::loaded);
    if (card_) {
        card_->shown_for += seconds;
        // The flag keeps the reward to one per card, since the card stays up, with no seconds
        // left, until close().
        if (card_->kind == AdKind::rewarded && !card_->reward_earned && card_->seconds_left() <= 0) {
            card_->reward_earned = true;
            if (LocalAdvert* advert = find(card_advert_)) queue(*advert, Event::earned_reward);
        }
    }

    std::vector<std::function<void()>> callbacks;
    // Swapped out first, so a callback that calls initialize() again adds to the next dispatch and
    // does not disturb this loop. Events the callbacks queue, such as an opening, still go out
    // below in this dispatch.
    callbacks.swap(init_callbacks_);
    for (auto& callback : callbacks) callback();

    // Handlers may create, load, show and destroy adverts: deliver from a snapshot, each to an
    // advert that still exists; what they queue waits for the next dispatch.
    delivering_.clear();
    delivering_.swap(queue_);
    for (const Queued& queued : delivering_) deliver(queued);
    delivering_.clear();
}

void LocalAds::deliver(const Queued& queued) {
    LocalAdvert* advert = find(queued.advert);
    if (!advert) return;
    // A copy of the list: a handler may destroy the advert it is told about.
    switch (queued.event) {
        case Event::loaded: {
            const Listeners<> listeners = advert->loaded;
            listeners.notify();
            break;
        }
        case Event::opening: {
            const Listeners<> listeners = advert->opening;
            listeners.notify();
            break;
        }
        case Event::closed: {
            const Listeners<> listeners = advert->closed;
            listeners.notify();
            break;
        }
        case Event::earned_reward: {
            const Listeners<const AdReward&> listeners = advert->earned_reward;
            // The reward is a temporary that ends with this call, so a handler must copy what it
            // wants to keep.
            listeners.notify(AdReward{"coins", 1});
            break;
        }
    }
}

}  // namespace platform
