#include "platform/handle.h"

namespace platform {

HandleId HandleRegistry::add() {
    // Room for the ids a busy scene frees, made with the first id: removing objects seldom grows it.
    if (free_.capacity() == 0) free_.reserve(4096);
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
