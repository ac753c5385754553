#include "platform/routine_scheduler.h"

#include <algorithm>

namespace platform {

void WaitAwaiter::await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
    Routine::promise_type& p = h.promise();
    const Time& t = p.scheduler->time();
    p.wait.kind = kind;
    p.wait.after_frame = t.frame;
    switch (kind) {
        case WaitKind::scaled_seconds:
            p.wait.until = t.time + seconds;
            break;
        case WaitKind::real_seconds:
            p.wait.until = t.unscaled_time + seconds;
            break;
        default:
            p.wait.until = 0;
            break;
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

void RoutineScheduler::start(Object& owner, Routine routine) {
    Handle h = routine.release();
    if (!h) return;
    h.promise().scheduler = this;
    entries_.push_back({h, &owner});
    step(entries_.size() - 1);
    if (depth_ == 0) compact();
}

bool RoutineScheduler::due(const Wait& wait) const {
    if (time_.frame <= wait.after_frame) return false;
    switch (wait.kind) {
        case WaitKind::scaled_seconds:
            return time_.time + Time::kEpsilon >= wait.until;
        case WaitKind::real_seconds:
            return time_.unscaled_time + Time::kEpsilon >= wait.until;
        default:
            return true;
    }
}

void RoutineScheduler::step(std::size_t index) {
    Handle h = entries_[index].handle;
    entries_[index].running = true;
    ++depth_;
    h.resume();
    --depth_;
    // entries_ may have grown during the resume: index, not a reference.
    Entry& e = entries_[index];
    e.running = false;
    if (e.dead || h.done()) {
        h.destroy();
        e.handle = {};
        e.dead = true;
    }
}

void RoutineScheduler::resume_due() {
    // Routines started during this phase have run their first step already and wait
    // for a later frame, so a snapshot of the count is enough.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || !entries_[i].handle) continue;
        if (due(entries_[i].handle.promise().wait)) step(i);
    }
    compact();
}

void RoutineScheduler::stop_owned_by(const Object& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.dead) stop(e);
    if (depth_ == 0) compact();
}

void RoutineScheduler::stop_all() {
    for (Entry& e : entries_) stop(e);
    if (depth_ == 0) compact();
}

void RoutineScheduler::stop(Entry& e) {
    e.dead = true;
    // A routine cannot be destroyed while it is the one running (or one that
    // started the one running); step() destroys it once it suspends.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead && !e.handle; }),
        entries_.end());
}

std::size_t RoutineScheduler::running() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace platform
