#include "platform/handle.h"

namespace platform {

HandleRegistry& HandleRegistry::instance() {
    // Room for the ids a busy scene frees in a frame, so that removing objects seldom grows the list.
    static HandleRegistry registry = [] {
        HandleRegistry r;
        r.free_.reserve(4096);
        return r;
    }();
    return registry;
}

HandleId HandleRegistry::add() {
    if (!free_.empty()) {
        std::uint32_t index = free_.back();
        free_.pop_back();
        return {index, generations_[index]};
    }
    generations_.push_back(1);
    return {static_cast<std::uint32_t>(generations_.size() - 1), 1};
}

void HandleRegistry::remove(HandleId id) {
    if (!alive(id)) return;
    std::uint32_t& gen = generations_[id.index];
    // Generation 0 is reserved for "no target"; skip it on wrap-around.
    gen = gen == UINT32_MAX ? 1 : gen + 1;
    free_.push_back(id.index);
}

}  // namespace platform
