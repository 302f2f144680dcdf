// Workers of the browser build. A page served without cross-origin isolation has no shared
// memory, so no threads: queued work runs on the main thread between frames, a slice of time
// at a time, and its completion still arrives through the main-thread queue.
#include <chrono>
#include <deque>

#include "engine/core/MainThread.h"
#include "engine/core/Workers.h"

namespace Engine {
namespace {

std::deque<std::function<void()>>& Queue() {
    static auto* q = new std::deque<std::function<void()>>();
    return *q;
}

bool RunOne() {
    if (Queue().empty()) return false;
    auto job = std::move(Queue().front());
    Queue().pop_front();
    job();
    return true;
}

}  // namespace

std::shared_ptr<WorkerTask> Workers::Run(std::function<void()> work,
                                         std::function<void(std::exception_ptr)> onMainThread) {
    auto task = std::make_shared<WorkerTask>();
    Queue().push_back([task, work = std::move(work), done = std::move(onMainThread)]() mutable {
        std::exception_ptr error;
        try {
            if (work) work();
        } catch (...) {
            error = std::current_exception();
        }
        MainThread::Post([task, error, done = std::move(done)] {
            task->error_ = error;
            if (done) done(error);
            task->done_ = true;
        });
    });
    return task;
}

int Workers::ThreadCount() { return 0; }

bool Workers::HasThreads() { return false; }

void Workers::RunFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (RunOne() && std::chrono::steady_clock::now() < until) {
    }
}

void Workers::WaitIdle() {
    while (RunOne()) {
    }
}

}  // namespace Engine
