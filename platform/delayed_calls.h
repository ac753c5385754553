#pragma once
// Delayed calls of behaviour methods by name, in scaled seconds, or in real ones for what must run
// while the game is paused.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/interned_name.h"

namespace platform {

class Behaviour;

class DelayedCalls {
  public:
    DelayedCalls() { due_.reserve(64); }
    // `due` is on the unscaled clock when `unscaled`, else on the scaled one.
    void schedule(Behaviour& target, std::string_view method, double due, std::uint64_t frame,
                  bool unscaled = false);
    void cancel(HandleId target, std::string_view method);  // empty method: all of the target's
    bool pending(HandleId target, std::string_view method) const;
    // Calls everything due by its clock (`now` scaled, `unscaled_now` real) that was scheduled
    // before this frame's call phase, the longest overdue first (ties in scheduling order).
    void run_due(double now, double unscaled_now, std::uint64_t frame);
    void drop(HandleId target);
    std::size_t size() const;  // calls still waiting

  private:
    struct Call {
        Handle<Behaviour> target;
        NameId method;  // interned: scheduling a call allocates nothing once its name is known
        double due;
        std::uint64_t sequence;
        std::uint64_t frame;
        bool unscaled;
        bool done = false;
    };
    std::vector<Call> calls_;
    std::vector<std::size_t>
        due_;  // run_due's list, kept (with room) so that running calls allocates nothing
    std::uint64_t next_sequence_ = 0;
};

}  // namespace platform
