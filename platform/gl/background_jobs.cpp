/*
 * Runs queued jobs on lazily started workers, or at once on the caller's thread when none are
 * allowed. The queue, the running count and the stop flag share one mutex; add wakes a worker, and
 * the last job to finish wakes wait.
 */
#include "platform/gl/background_jobs.h"

#include <algorithm>

namespace platform::gl {

unsigned BackgroundJobs::default_threads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;
#else
    // hardware_concurrency may say 0 (unknown): then nothing runs apart.
    const unsigned processors = std::thread::hardware_concurrency();
    // Leaves one processor for the caller: 2 give one worker, 8 give three.
    return processors > 1 ? std::min(processors - 1, 3u) : 0;
#endif
}

BackgroundJobs::BackgroundJobs(unsigned threads) : threads_(threads) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    threads_ = 0;
#endif
}

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void BackgroundJobs::add(std::function<void()> job) {
    if (!parallel()) {
        job();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        // Starts a thread only if outstanding jobs outnumber workers. One busy worker and one
        // queued job make 1 < 2, so a second starts; an idle worker takes the job itself.
        if (workers_.size() < threads_ && workers_.size() < queue_.size() + running_)
            workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

void BackgroundJobs::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void BackgroundJobs::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Ending waits for the queue to empty: a job's results are owned by whoever added it.
        if (queue_.empty()) return;
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        // Unlocked while the job runs, so others can add and take jobs meanwhile.
        lock.unlock();
        job();
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) done_.notify_all();
    }
}

}  // namespace platform::gl
