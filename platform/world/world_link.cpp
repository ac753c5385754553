#include "platform/world/world_link.h"

namespace platform::world {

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
        Done done = std::move(it->second);
        waiting_.erase(it);
        done(answer);
    }
}

}  // namespace platform::world
