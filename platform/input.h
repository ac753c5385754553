#pragma once
// Touches of the current frame, built from the raw events a backend or a script
// queued since the last frame. A finger reports at most one phase per frame; extra
// events for the same finger wait for the next frame, so no press is ever lost.

#include <span>
#include <vector>

#include "platform/touch.h"

namespace platform {

class Input {
  public:
    void queue(const TouchEvent& event) { pending_.push_back(event); }
    void queue_key(Key key) { pending_keys_.push_back(key); }

    // The input phase of a frame: turns queued events into this frame's touches.
    void begin_frame();

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* find(int finger_id) const;
    // Keys pressed since the last frame.
    const std::vector<Key>& keys() const { return keys_; }
    bool has_pending() const { return !pending_.empty(); }
    // What was queued since the last frame began, without the events it held over for this one.
    std::span<const TouchEvent> queued() const {
        return std::span<const TouchEvent>(pending_).subspan(carried_);
    }
    // And those it held over, which the next frame takes first.
    std::span<const TouchEvent> carried() const {
        return std::span<const TouchEvent>(pending_).first(carried_);
    }
    const std::vector<Key>& queued_keys() const { return pending_keys_; }

  private:
    struct Held {
        int finger_id;
        Vec2 position;
    };
    // Kept across frames so that a frame allocates nothing once they have grown.
    std::vector<TouchEvent> pending_;
    std::vector<TouchEvent> deferred_;
    std::size_t carried_ = 0;  // the first of pending_ are held over from the last frame
    std::vector<int> reported_;
    std::vector<Key> pending_keys_;
    std::vector<Touch> touches_;
    std::vector<Key> keys_;
    std::vector<Held> held_;
};

}  // namespace platform
