#pragma once
// Small finger ids for a backend's pointers: the mouse and each touch-screen finger get the lowest free
// id while down, and the rules every backend keeps: a second press of a pointer already down is a
// duplicate, a move or release of one not down is stale, and cancelling (focus lost, page hidden,
// window resized, a gesture taken by the system) ends every finger at once so none stays stuck.

#include <cstdint>
#include <vector>

#include "platform/touch.h"

namespace platform {

struct PointerId {
    bool mouse = false;
    std::int64_t device = 0;  // the touch device, for touches
    std::int64_t finger = 0;  // the backend's own finger id, for touches
    friend constexpr bool operator==(PointerId, PointerId) = default;
};

class FingerSlots {
  public:
    // Each appends the event the game should see to out, or nothing.
    void down(PointerId pointer, Vec2 position, std::vector<TouchEvent>& out);
    void move(PointerId pointer, Vec2 position, std::vector<TouchEvent>& out);
    void up(PointerId pointer, Vec2 position, std::vector<TouchEvent>& out);
    // One finger taken away by the system: it ends without a release.
    void cancel(PointerId pointer, std::vector<TouchEvent>& out);
    void cancel_all(std::vector<TouchEvent>& out);

    bool is_down(PointerId pointer) const { return find(pointer) >= 0; }
    int fingers_down() const;

  private:
    struct Slot {
        bool used = false;
        PointerId pointer;
    };
    int find(PointerId pointer) const;
    int claim(PointerId pointer);

    std::vector<Slot> slots_;
};

}  // namespace platform
