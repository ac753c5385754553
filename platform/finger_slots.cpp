/*
 * Maps backend pointers to small ids and turns their input into touch events. An id is the
 * pointer's index in slots_: down claims a slot, move looks it up, and up or a cancel frees it.
 * Unknown pointers and repeated presses produce no event.
 */
#include "platform/finger_slots.h"

#include <algorithm>

namespace platform {

int FingerSlots::find(PointerId pointer) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used && slots_[i].pointer == pointer) return static_cast<int>(i);
    return -1;
}

int FingerSlots::claim(PointerId pointer) {
    // Takes the lowest free slot and grows the list only when none is free. With ids 0 and 2 in
    // use, the next finger gets 1.
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.used; });
    if (free == slots_.end()) free = slots_.insert(slots_.end(), Slot{});
    *free = {true, pointer};
    return static_cast<int>(free - slots_.begin());
}

void FingerSlots::down(PointerId pointer, Vec2 position, std::vector<TouchEvent>& out) {
    if (find(pointer) >= 0) return;
    out.push_back({TouchEventKind::down, claim(pointer), position});
}

void FingerSlots::move(PointerId pointer, Vec2 position, std::vector<TouchEvent>& out) {
    if (const int id = find(pointer); id >= 0) out.push_back({TouchEventKind::move, id, position});
}

void FingerSlots::up(PointerId pointer, Vec2 position, std::vector<TouchEvent>& out) {
    const int id = find(pointer);
    if (id < 0) return;
    out.push_back({TouchEventKind::up, id, position});
    // Marked free, not erased: erasing would shift later slots and change the ids of fingers still
    // down.
    slots_[static_cast<std::size_t>(id)].used = false;
}

void FingerSlots::cancel(PointerId pointer, std::vector<TouchEvent>& out) {
    const int id = find(pointer);
    if (id < 0) return;
    // The last known position is not kept: a cancelled touch is not a release anywhere.
    out.push_back({TouchEventKind::cancel, id, {}});
    slots_[static_cast<std::size_t>(id)].used = false;
}

void FingerSlots::cancel_all(std::vector<TouchEvent>& out) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].used) continue;
        // Slots already free are skipped, so a second call appends nothing.
        slots_[i].used = false;
        out.push_back({TouchEventKind::cancel, static_cast<int>(i), {}});
    }
}

int FingerSlots::fingers_down() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.used; }));
}

}  // namespace platform
