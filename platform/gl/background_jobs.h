#pragma once
// Runs jobs on a few worker threads, so that CPU work the renderer can wait for (painting sprites,
// baking glyphs) overlaps its own: on a first frame, the driver compiling its shaders. Where threads
// are missing (the web) or would share one processor, parallel() is false and callers do the work in
// line as before. Threads start with the first job and end with the object.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::gl {

class BackgroundJobs final {
  public:
    // threads: workers at most; by default one fewer than the processors, at most three.
    explicit BackgroundJobs(unsigned threads = default_threads());
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    static unsigned default_threads();
    bool parallel() const { return threads_ > 0; }

    // Without parallel() the job runs at once, on the caller's thread.
    void add(std::function<void()> job);
    // Returns once every job added so far has finished.
    void wait();

  private:
    void work();

    unsigned threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> queue_;
    unsigned running_ = 0;
    bool stopping_ = false;
};

}  // namespace platform::gl
