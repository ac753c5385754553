#pragma once
// Runs the timed routines of one scene.

#include <vector>

#include "platform/routine.h"
#include "platform/time.h"

namespace platform {

class Object;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step now; keeps the routine if it waits.
    void start(Object& owner, Routine routine);
    // The routine phase: resumes every routine whose wait is over.
    void resume_due();
    // Ends every routine whose owner is this object.
    void stop_owned_by(const Object& owner);
    // Ends every routine at once (scene teardown).
    void stop_all();

    std::size_t running() const;
    const Time& time() const { return time_; }

  private:
    using Handle = coro::coroutine_handle<Routine::promise_type>;
    struct Entry {
        Handle handle;
        const Object* owner = nullptr;
        bool dead = false;
        bool running = false;  // inside a resume right now (possibly nested)
    };

    bool due(const Wait& wait) const;
    // Resumes one entry; drops its routine when it has finished or was stopped meanwhile.
    void step(std::size_t index);
    void stop(Entry& entry);
    void compact();

    const Time& time_;
    std::vector<Entry> entries_;
    int depth_ = 0;  // nesting of resumes (a routine may start another)
};

}  // namespace platform
