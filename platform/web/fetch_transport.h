#pragma once
// The world link's transport on the page: the browser's fetch to the page's own origin, answers picked
// up at the end of the frames that follow (the page never waits on them). Each request stops after 15 s.

#include <cstddef>

#include "platform/world/world_link.h"

namespace platform::web {

class FetchTransport final : public world::Transport {
  public:
    std::uint64_t start(world::Request request) override;
    std::vector<std::pair<std::uint64_t, world::Answer>> take_answers() override;
    // The page cannot wait: true only when nothing is under way.
    bool settle(double seconds) override;

  private:
    std::uint64_t next_ = 1;
    std::size_t busy_ = 0;
};

}  // namespace platform::web
