#pragma once
// The advertising service the game shows adverts through: a rewarded and an interstitial advert, each
// for an advert unit identifier. Events are raised only from dispatch_events(), which the engine calls
// on the main thread once per frame, so handlers may change game state freely.
//
// Our targets reach no advertising network: the one implementation is the local service (local_ads.h),
// which shows the game's own cards. A client for a real network on a phone implements this same
// interface and must add what the local one has no need of: asking for the player's consent before
// initialising (and honouring a refusal); its SDK's own threads, whose callbacks it queues and hands over
// in dispatch_events(), never calling the game from them; and load, show and network failures, which it
// absorbs (the advert simply never reports loaded; a show that fails closes at once).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/listeners.h"

namespace platform {

// What a load asks for; the game asks for no targeting and no extras.
struct AdRequest {};

struct AdReward {
    std::string type;
    double amount = 0;
};

// One advert, created for one unit identifier. Destroying it drops its pending load and its events.
class Advert {
  public:
    virtual ~Advert() = default;
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    // Shows a loaded advert; does nothing otherwise. A shown advert is spent until loaded again.
    virtual void show() = 0;

    Listeners<> loaded;
    Listeners<> opening;
    Listeners<> closed;
    Listeners<const AdReward&> earned_reward;  // rewarded adverts only

  protected:
    Advert() = default;
};

class AdsClient {
  public:
    virtual ~AdsClient() = default;

    // Once, before any advert is created; the callback runs inside a later dispatch.
    virtual void initialize(std::function<void()> on_complete) = 0;
    virtual std::unique_ptr<Advert> create_rewarded(std::string_view unit_id) = 0;
    virtual std::unique_ptr<Advert> create_interstitial(std::string_view unit_id) = 0;

    // Raises every event due by now, on the calling (main) thread; real seconds since the last call.
    virtual void dispatch_events(float real_seconds) = 0;
};

}  // namespace platform
