/*
 * Replays queued raw events in order into this frame's touches, while held_ remembers across
 * frames which fingers are down and where. begin_frame() has to run before touches() or find() is
 * read for a frame; it reports one event per finger and puts the rest back at the front of the
 * queue.
 */
#include "platform/input.h"

#include <algorithm>

namespace platform {

void Input::begin_frame() {
    touches_.clear();
    keys_.swap(pending_keys_);
    pending_keys_.clear();

    reported_.clear();
    deferred_.clear();
    for (const TouchEvent& e : pending_) {
        // Once a finger has been reported its later events all wait, which keeps their order: a
        // down, move and up queued together come out as began, moved and ended over three frames.
        if (std::find(reported_.begin(), reported_.end(), e.finger_id) != reported_.end()) {
            deferred_.push_back(e);
            continue;
        }
        auto held = std::find_if(held_.begin(), held_.end(),
                                 [&](const Held& h) { return h.finger_id == e.finger_id; });
        Touch t{e.finger_id, TouchPhase::began, e.position};
        switch (e.kind) {
            case TouchEventKind::down:
                if (held != held_.end()) {
                    held->position = e.position;  // a down without an up: treat as a move
                    t.phase = TouchPhase::moved;
                } else {
                    held_.push_back({e.finger_id, e.position});
                }
                break;
            case TouchEventKind::move:
                // Skipping here leaves the finger unreported, so a down later in the same queue
                // still counts this frame.
                if (held == held_.end()) continue;  // a move with no finger down
                held->position = e.position;
                t.phase = TouchPhase::moved;
                break;
            case TouchEventKind::up:
            case TouchEventKind::cancel:
                if (held == held_.end()) continue;
                held_.erase(held);
                t.phase = e.kind == TouchEventKind::up ? TouchPhase::ended : TouchPhase::cancelled;
                break;
        }
        touches_.push_back(t);
        reported_.push_back(e.finger_id);
    }
    // Events queued from now on land behind the carried_ ones, so the older ones are replayed
    // first.
    pending_.swap(deferred_);
    carried_ = pending_.size();

    for (const Held& h : held_)
        if (std::find(reported_.begin(), reported_.end(), h.finger_id) == reported_.end())
            touches_.push_back({h.finger_id, TouchPhase::stationary, h.position});
}

const Touch* Input::find(int finger_id) const {
    for (const Touch& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

}  // namespace platform
