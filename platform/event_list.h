#pragma once
// A bindable event list: an ordered list of handlers, each a target behaviour and
// one of its methods without arguments. Raising calls them in order; a handler
// whose target was removed is skipped.

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/component.h"

namespace platform {

class EventList {
  public:
    template <class T>
    void add(T& target, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "EventList::add: the target must be a component");
        T* self = &target;
        handlers_.push_back({handle_of(target), [self, method] { (self->*method)(); }});
    }

    void raise() const {
        // A copy: a handler may bind or clear handlers of this list.
        std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot)
            if (h.target) h.call();
    }

    void clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

  private:
    struct Handler {
        Handle<Component> target;
        std::function<void()> call;
    };
    std::vector<Handler> handlers_;
};

}  // namespace platform
