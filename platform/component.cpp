#include "platform/component.h"

#include <array>
#include <new>
#include <vector>

#include "platform/object.h"
#include "platform/scene.h"
#include "platform/storage_reuse.h"

namespace platform {

namespace {

constexpr std::size_t kGrain = 16;         // what operator new aligns to
constexpr std::size_t kLargest = 1024;     // larger components are rare: the heap serves them
constexpr std::size_t kKeptPerSize = 256;  // bounds what a burst of removals leaves held

// Per thread, though the scene runs on one: nothing to lock.
struct SpareStorage {
    std::array<std::vector<void*>, kLargest / kGrain> by_size;  // [n]: (n + 1) * kGrain bytes
    ~SpareStorage();
};

thread_local SpareStorage spare;
// Set as the thread's lists go: a component removed after that (a scene outliving them) is the heap's.
thread_local bool spare_gone = false;

SpareStorage::~SpareStorage() {
    spare_gone = true;
    for (auto& list : by_size)
        for (void* storage : list) ::operator delete(storage);
}

std::size_t size_class(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    if (kReuseStorage && !spare_gone && size > 0 && size <= kLargest) {
        std::vector<void*>& list = spare.by_size[size_class(size)];
        // Room for what comes back, made with the first of its size: giving back never allocates.
        if (list.capacity() == 0) list.reserve(kKeptPerSize);
        if (!list.empty()) {
            void* storage = list.back();
            list.pop_back();
            return storage;
        }
        return ::operator new((size_class(size) + 1) * kGrain);
    }
    return ::operator new(size);
}

void Component::operator delete(void* storage, std::size_t size) noexcept {
    if (storage == nullptr) return;
    if (kReuseStorage && !spare_gone && size > 0 && size <= kLargest) {
        std::vector<void*>& list = spare.by_size[size_class(size)];
        if (list.size() < list.capacity()) {
            list.push_back(storage);
            return;
        }
        ::operator delete(storage);
        return;
    }
    ::operator delete(storage);
}

Scene& Component::scene() const {
    return object_->scene();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refresh_live();
}

void Component::refresh_live() {
    bool live = created_ && !removing_ && enabled_ && object_->active_in_scene();
    if (live == live_) return;
    live_ = live;
    if (shapes_ui_layout()) ++object_->scene().hierarchy_changes_;
    if (live)
        if (auto* b = as<Behaviour>()) object_->scene().came_live(*b);
    if (live)
        on_activated();
    else
        on_deactivated();
}

}  // namespace platform
