#pragma once
// Generation-checked handles: anything that outlives a frame refers to objects and
// components through these, so a removed target reads as gone instead of dangling.

#include <cassert>
#include <cstdint>
#include <vector>

namespace platform {

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live target
    friend constexpr bool operator==(HandleId, HandleId) = default;
};

// One table for every object and component; the engine runs on one thread.
class HandleRegistry {
  public:
    // Every handle check reads it: inline, so that a check costs a load or two rather than a call.
    static HandleRegistry& instance() {
        static HandleRegistry registry;
        return registry;
    }

    HandleId add();
    void remove(HandleId id);
    bool alive(HandleId id) const {
        return id.generation != 0 && id.index < generations_.size() &&
               generations_[id.index] == id.generation;
    }

  private:
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint32_t> free_;
};

// Refers to a T (an object, a component, or an interface a component implements).
// Tests false once the target has been removed; dereferencing it then asserts in debug builds.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(T* target, HandleId id) : target_(target), id_(id) {}
    template <class U>
    Handle(const Handle<U>& other) : target_(other.raw()), id_(other.id()) {}  // NOLINT: upcast

    T* get() const { return HandleRegistry::instance().alive(id_) ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    HandleId id() const { return id_; }
    T* raw() const { return target_; }  // unchecked; for comparisons and upcasts only
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

  private:
    T* checked() const {
        T* target = get();
        assert(target &&
               "handle used after its target was removed: test it (h.get()) first and after every wait");
        return target;
    }

    T* target_ = nullptr;
    HandleId id_;
};

}  // namespace platform
