#pragma once
// A small pool of worker threads. Work runs off the main thread; its completion is
// handed back to the main thread (MainThread::Post) and runs there in the next frame.
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

// The state of one piece of work, shared between the worker and the main thread.
class WorkerTask {
public:
    // True once the completion has run on the main thread.
    bool IsDone() const { return done_; }
    // Set when the work threw; the message is logged when the completion runs.
    std::exception_ptr Error() const { return error_; }

private:
    friend class Workers;
    bool done_ = false;
    std::exception_ptr error_;
};

class Workers {
public:
    // `work` runs on a worker; then `onMainThread` runs on the main thread with the error,
    // if the work threw (null otherwise). The returned task reads done after that.
    static std::shared_ptr<WorkerTask> Run(std::function<void()> work,
                                           std::function<void(std::exception_ptr)> onMainThread = {});
    // Threads in the pool (started on first use); 0 where there are none.
    static int ThreadCount();
    // False where the work runs on the main thread between frames (the browser build).
    static bool HasThreads();
    // Without threads: runs queued work for about `seconds` (at least one piece, if any).
    // With threads it does nothing.
    static void RunFor(double seconds);
    // Blocks until every queued piece of work has left the workers (tests, shutdown). Starts
    // no threads when none were needed yet.
    static void WaitIdle();

private:
    // Queues a piece of work for the pool (or, without threads, for RunFor); each build
    // has its own.
    static void Enqueue(std::function<void()> job);
};

}  // namespace Engine
