#pragma once
// Observers of an engine service (traces, tests, backends), removable by the id that adding returned.

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    int add(Fn fn) {
        entries_.push_back({next_id_, std::move(fn)});
        return next_id_++;
    }

    void remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }

    // For a list that is refilled often: room made up front, and kept when it empties.
    void reserve(std::size_t count) { entries_.reserve(count); }
    void clear() { entries_.clear(); }

    // Index loop: a listener may add or remove listeners while it runs.
    void notify(Args... args) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].fn(args...);
    }

  private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int next_id_ = 1;
};

}  // namespace platform
