#pragma once
// A bindable event list: an ordered list of handlers, each a target behaviour and
// one of its methods without arguments. Raising calls them in order; a handler
// whose target was removed is skipped.

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

#include "platform/component.h"

namespace platform {

class EventList {
  public:
    template <class T>
    void add(T& target, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "EventList::add: the target must be a component");
        handlers_.push_back({handle_of(target), static_cast<void (Component::*)()>(method)});
    }

    void raise() const {
        // A copy: a handler may bind or clear handlers of this list. A short list's copy stays on the
        // stack, so raising allocates nothing (a swipe raises one every time).
        constexpr std::size_t kOnStack = 8;
        if (handlers_.size() <= kOnStack) {
            std::array<Handler, kOnStack> snapshot;
            std::copy(handlers_.begin(), handlers_.end(), snapshot.begin());
            call(snapshot.data(), handlers_.size());
        } else {
            const std::vector<Handler> snapshot = handlers_;
            call(snapshot.data(), snapshot.size());
        }
    }

    void clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

  private:
    struct Handler {
        Handle<Component> target;
        void (Component::*method)() = nullptr;  // a method of the target's own class
    };

    static void call(const Handler* handlers, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (Component* target = handlers[i].target.get()) (target->*handlers[i].method)();
    }
    std::vector<Handler> handlers_;
};

}  // namespace platform
