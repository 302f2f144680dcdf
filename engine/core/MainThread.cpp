/*
 * A mutex-guarded queue of actions: Post appends from any thread and wakes the application loop,
 * and Drain takes them from the front and runs them on its caller's thread.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>

#include "engine/core/Application.h"

namespace Engine {
namespace {
struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
    // Until BindToCurrentThread is called, the thread that first touches the queue counts as the
    // main one.
    std::thread::id main = std::this_thread::get_id();
};
Queue& Q() {
    static Queue* q = new Queue();  // workers may post during exit
    return *q;
}
}  // namespace

void MainThread::Post(std::function<void()> action) {
    auto& q = Q();
    {
        std::lock_guard lock(q.mutex);
        q.items.push_back(std::move(action));
    }
    // A loop waiting for events runs it now.
    Application::WakeUp();
}

void MainThread::Drain() {
    auto& q = Q();
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(q.mutex);
            if (q.items.empty()) return;
            next = std::move(q.items.front());
            q.items.pop_front();
        }
        // Runs with the mutex released, so an action may post; one that always reposts itself
        // keeps Drain from returning.
        if (next) next();
    }
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == Q().main; }

void MainThread::BindToCurrentThread() {
    std::lock_guard lock(Q().mutex);
    Q().main = std::this_thread::get_id();
}

std::size_t MainThread::Pending() {
    std::lock_guard lock(Q().mutex);
    return Q().items.size();
}

}  // namespace Engine
