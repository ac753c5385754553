/*
 * Keeps a token bucket for each address and refills it when that address asks again, from the time
 * passed, so no timer is needed; one mutex covers the lot.
 */
#include "rate_limit.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {

// Past this many addresses the full buckets are dropped: a full bucket is what a new address gets.
constexpr std::size_t kMaxAddresses = 100000;

}  // namespace

std::optional<int> RateLimit::Take(const std::string& address, double cost, Clock::time_point now) {
    if (perSecond_ <= 0) return std::nullopt;
    cost = std::min(cost, burst_);
    std::lock_guard lock(mutex_);
    const auto tokens = [&](const Bucket& bucket) {
        const double seconds = std::chrono::duration<double>(now - bucket.at).count();
        return std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
    };
    if (buckets_.size() >= kMaxAddresses)
        std::erase_if(buckets_, [&](const auto& entry) { return tokens(entry.second) >= burst_; });
    Bucket& bucket = buckets_.try_emplace(address, Bucket{burst_, now}).first->second;
    // Before `at` moves, or no time would seem to have passed.
    bucket.tokens = tokens(bucket);
    bucket.at = now;
    if (bucket.tokens >= cost) {
        bucket.tokens -= cost;
        return std::nullopt;
    }
    // With 0.25 tokens at 0.5 a second, a cost of 1 lacks 1.5 seconds: 2.
    return std::max(1, static_cast<int>(std::ceil((cost - bucket.tokens) / perSecond_)));
}

}  // namespace server
