/*
 * Runs queued jobs on a small set of threads that is created the first time the pool is needed.
 * Push adds a job under the mutex and wakes one thread; Loop takes jobs in order and runs them
 * with the mutex released, so a job may queue further work. WaitIdle watches the queue and the
 * count of running jobs together.
 */
#include "engine/core/Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

class Pool {
public:
    Pool() {
        unsigned n = std::thread::hardware_concurrency();
        // One core is left for the main thread: 4 reported cores give 3 workers, 1 gives 1, 16
        // gives 4, and an unknown count (0) gives 2.
        n = std::clamp(n == 0 ? 2u : n - 1, 1u, 4u);
        for (unsigned i = 0; i < n; ++i) {
            threads_.emplace_back([this] { Loop(); });
        }
    }
    // The pool lives until the process ends; its threads are detached at exit.
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        cv_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void Push(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        cv_.notify_one();
    }

    // Must not be called from a job: that job counts as busy itself, so the wait would never end.
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }

    int Size() const { return static_cast<int>(threads_.size()); }

private:
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                // Stopping does not discard work: the threads leave only once the queue is empty.
                if (stop_ && jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                // Raised under the same lock as the pop, so WaitIdle cannot see an empty queue
                // while a job is in hand but not yet counted.
                ++busy_;
            }
            // An exception that escaped here would end the process; Workers::Run catches what its
            // work throws.
            job();
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    bool stop_ = false;
};

std::atomic<bool> started{false};

Pool& P() {
    static Pool pool;
    started = true;
    return pool;
}

}  // namespace

void Workers::Enqueue(std::function<void()> job) { P().Push(std::move(job)); }

int Workers::ThreadCount() { return P().Size(); }

bool Workers::HasThreads() { return true; }

void Workers::RunFor(double) {}

void Workers::WaitIdle() {
    // Nothing can be queued before the pool exists; waiting does not start it.
    if (started) P().WaitIdle();
}

}  // namespace Engine
