/*
 * Pairs each request with its callback by the transport's ticket. send() files the callback in
 * waiting_, and hand_out(), run by end_of_frame() or settle(), takes the answers that have come
 * and calls the matching ones.
 */
#include "platform/world/world_link.h"

#include <nlohmann/json.hpp>

namespace platform::world {

std::string refusal(int status, const std::string& body) {
    std::string why = "status " + std::to_string(status);
    // With exceptions off, a body that is not JSON parses to a discarded value, which is_object()
    // rejects, leaving just "status 502", say.
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
        why += ": " + parsed["error"].get<std::string>();
    return why;
}

void WorldLink::send(Request request, Done done) {
    if (!transport_) {
        done(Answer{0, {}, kNoServer, 0});
        return;
    }
    waiting_.emplace(transport_->start(std::move(request)), std::move(done));
}

bool WorldLink::settle(double seconds) {
    if (!transport_) return true;
    const bool settled = transport_->settle(seconds);
    hand_out();
    return settled;
}

void WorldLink::end_of_frame(float /*real_seconds*/) {
    if (transport_ && !waiting_.empty()) hand_out();
}

void WorldLink::hand_out() {
    for (auto& [ticket, answer] : transport_->take_answers()) {
        const auto it = waiting_.find(ticket);
        if (it == waiting_.end()) continue;  // an earlier scene's
        // Taken out of the map before it runs, so the callback can call send() itself and
        // in_flight() no longer counts this request.
        Done done = std::move(it->second);
        waiting_.erase(it);
        done(answer);
    }
}

}  // namespace platform::world
