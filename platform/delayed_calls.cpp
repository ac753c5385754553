#include "platform/delayed_calls.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/time.h"

namespace platform {

void DelayedCalls::schedule(Behaviour& target, std::string_view method, double due, std::uint64_t frame,
                            bool unscaled) {
    calls_.push_back({handle_of(target), intern(method), due, next_sequence_++, frame, unscaled});
}

void DelayedCalls::cancel(HandleId target, std::string_view method) {
    // A name never interned was never scheduled: kNoName matches no call.
    const NameId name = method.empty() ? kNoName : interned(method);
    for (Call& c : calls_)
        if (c.target.id() == target && (method.empty() || c.method == name)) c.done = true;
}

bool DelayedCalls::pending(HandleId target, std::string_view method) const {
    const NameId name = method.empty() ? kNoName : interned(method);
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.done && c.target.id() == target && (method.empty() || c.method == name);
    });
}

void DelayedCalls::drop(HandleId target) {
    cancel(target, {});
}

std::size_t DelayedCalls::size() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.done; }));
}

void DelayedCalls::run_due(double now, double unscaled_now, std::uint64_t frame) {
    // How long ago a call fell due on its own clock orders calls of both clocks alike; for calls
    // of one clock it is their due order.
    auto overdue = [&](const Call& c) { return (c.unscaled ? unscaled_now : now) - c.due; };
    // Pick the due calls first: a call may schedule or cancel others. Calls are only
    // appended while this runs, so indices stay valid.
    std::vector<std::size_t>& due = due_;
    due.clear();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (!c.done && c.frame < frame && overdue(c) >= -Time::kEpsilon) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const double late_a = overdue(calls_[a]), late_b = overdue(calls_[b]);
        return late_a != late_b ? late_a > late_b : a < b;
    });
    for (std::size_t i : due) {
        if (calls_[i].done) continue;
        calls_[i].done = true;
        Handle<Behaviour> target = calls_[i].target;
        const std::string_view method = name_of(calls_[i].method);
        if (Behaviour* b = target.get())
            if (!b->call(method)) log::warning("delayed call: no method named " + std::string(method));
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.done || !c.target; }),
        calls_.end());
}

}  // namespace platform
