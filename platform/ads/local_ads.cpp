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
        if (showing()) return;
        state_ = State::loading;
        loading_for_ = 0;
    }
    bool is_loaded() const override { return state_ == State::loaded; }
    void show() override {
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

namespace {
// More events than a dispatch ever has to send: two adverts, each loaded, opened, rewarded and closed.
constexpr std::size_t kEventRoom = 16;
constexpr std::size_t kListenerRoom = 4;  // per event of one advert
}  // namespace

LocalAds::LocalAds(Config config) : config_(config) {
    queue_.reserve(kEventRoom);
    delivering_.reserve(kEventRoom);
    notifying_.reserve(kListenerRoom);
    notifying_reward_.reserve(kListenerRoom);
}

LocalAds::~LocalAds() {
    // Adverts that outlive their service must not reach back into it.
    for (LocalAdvert* advert : adverts_) advert->orphan();
}

void LocalAds::initialize(std::function<void()> on_complete) {
    if (on_complete) init_callbacks_.push_back(std::move(on_complete));
}

std::unique_ptr<Advert> LocalAds::create_rewarded(std::string_view unit_id) {
    return create(AdKind::rewarded, unit_id);
}

std::unique_ptr<Advert> LocalAds::create_interstitial(std::string_view unit_id) {
    return create(AdKind::interstitial, unit_id);
}

std::unique_ptr<Advert> LocalAds::create(AdKind kind, std::string_view /*unit_id*/) {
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
        if (card_->kind == AdKind::rewarded && !card_->reward_earned && card_->seconds_left() <= 0) {
            card_->reward_earned = true;
            if (LocalAdvert* advert = find(card_advert_)) queue(*advert, Event::earned_reward);
        }
    }

    if (!init_callbacks_.empty()) {
        initializing_.swap(init_callbacks_);
        for (auto& callback : initializing_) callback();
        initializing_.clear();
    }

    // Handlers may create, load, show and destroy adverts: deliver from a snapshot, each to an
    // advert that still exists; what they queue waits for the next dispatch.
    if (queue_.empty()) return;
    delivering_.swap(queue_);
    for (const Queued& queued : delivering_) deliver(queued);
    delivering_.clear();
}

namespace {
template <class... Args, class... Values>
void notify_from_copy(Listeners<Args...>& copy, const Listeners<Args...>& listeners, Values&&... values) {
    copy = listeners;
    copy.notify(std::forward<Values>(values)...);
    copy.clear();
}
}  // namespace

void LocalAds::deliver(const Queued& queued) {
    LocalAdvert* advert = find(queued.advert);
    if (!advert) return;
    // Sent from a copy of the list, into room kept from the last time: a handler may destroy the
    // advert it is told about.
    switch (queued.event) {
        case Event::loaded:
            notify_from_copy(notifying_, advert->loaded);
            break;
        case Event::opening:
            notify_from_copy(notifying_, advert->opening);
            break;
        case Event::closed:
            notify_from_copy(notifying_, advert->closed);
            break;
        case Event::earned_reward:
            notify_from_copy(notifying_reward_, advert->earned_reward, AdReward{"coins", 1});
            break;
    }
}

}  // namespace platform
