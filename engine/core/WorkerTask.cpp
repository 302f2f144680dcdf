// What the desktop's pool and the browser's queue share: a piece of work runs, catches what it
// throws, and hands its completion to the main thread.
#include "engine/core/MainThread.h"
#include "engine/core/Workers.h"

namespace Engine {

std::shared_ptr<WorkerTask> Workers::Run(std::function<void()> work,
                                         std::function<void(std::exception_ptr)> onMainThread) {
    auto task = std::make_shared<WorkerTask>();
    Enqueue([task, work = std::move(work), done = std::move(onMainThread)]() mutable {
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

}  // namespace Engine
