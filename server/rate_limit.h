#pragma once
// A token bucket per client address: a burst of `burst` requests, then `perSecond` a second.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

class RateLimit {
  public:
    using Clock = std::chrono::steady_clock;

    // perSecond 0: no limit.
    RateLimit(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // Takes `cost` requests' worth (at most a full bucket): nothing when the request may go on, else the
    // whole seconds to wait before it could.
    std::optional<int> Take(const std::string& address, double cost = 1,
                            Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
