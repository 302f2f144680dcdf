#pragma once
// Work on a worker thread that a main-thread routine can wait for (co_await op): keepWaiting()
// is true until the work has finished and its completion ran on the main thread. Work that
// throws is logged and ends the wait with the default result, so nothing waits for ever.
//
// Operations are shared objects (the worker's completion keeps them alive):
//   auto op = TaskAsyncOperation<Data>::RunFunction([]{ return Parse(); });
//   co_await op;  use(op->Result());
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Workers.h"

namespace GameFramework {

namespace detail {
inline void ReportTaskError(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        Engine::Log::Error(std::string("Unhandled error in a worker task: ") + ex.what());
    } catch (...) {
        Engine::Log::Error("Unhandled error in a worker task.");
    }
}
}  // namespace detail

template <typename T = void>
class TaskAsyncOperation : public std::enable_shared_from_this<TaskAsyncOperation<T>> {
public:
    using Work = std::function<T()>;

    static std::shared_ptr<TaskAsyncOperation> Create(Work work) {
        return std::shared_ptr<TaskAsyncOperation>(new TaskAsyncOperation(std::move(work)));
    }
    static std::shared_ptr<TaskAsyncOperation> RunFunction(Work work) {
        auto op = Create(std::move(work));
        op->Run();
        return op;
    }
    static std::shared_ptr<TaskAsyncOperation> RunTask(Work task) { return RunFunction(std::move(task)); }

    // Starts the work once; later calls do nothing.
    TaskAsyncOperation& Run() {
        if (started) return *this;
        started = true;
        auto self = this->shared_from_this();
        auto value = std::make_shared<T>();
        Engine::Workers::Run([work = task, value] { *value = work(); },
                             [self, value](std::exception_ptr error) {
                                 if (error) {
                                     detail::ReportTaskError(error);
                                 } else {
                                     self->result = std::move(*value);
                                 }
                                 self->isKeepWaiting = false;
                             });
        return *this;
    }

    bool keepWaiting() const { return isKeepWaiting; }
    const T& Result() const { return result; }

private:
    explicit TaskAsyncOperation(Work work) : task(std::move(work)) {}
    Work task;
    bool isKeepWaiting = true;
    bool started = false;
    T result{};
};

template <>
class TaskAsyncOperation<void> : public std::enable_shared_from_this<TaskAsyncOperation<void>> {
public:
    using Work = std::function<void()>;

    static std::shared_ptr<TaskAsyncOperation> Create(Work work) {
        return std::shared_ptr<TaskAsyncOperation>(new TaskAsyncOperation(std::move(work)));
    }
    static std::shared_ptr<TaskAsyncOperation> RunAction(Work work) {
        auto op = Create(std::move(work));
        op->Run();
        return op;
    }
    static std::shared_ptr<TaskAsyncOperation> RunTask(Work task) { return RunAction(std::move(task)); }

    TaskAsyncOperation& Run() {
        if (started) return *this;
        started = true;
        auto self = shared_from_this();
        Engine::Workers::Run(task, [self](std::exception_ptr error) {
            detail::ReportTaskError(error);
            self->isKeepWaiting = false;
        });
        return *this;
    }

    bool keepWaiting() const { return isKeepWaiting; }

private:
    explicit TaskAsyncOperation(Work work) : task(std::move(work)) {}
    Work task;
    bool isKeepWaiting = true;
    bool started = false;
};

}  // namespace GameFramework
