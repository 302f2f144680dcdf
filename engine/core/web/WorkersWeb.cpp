// Workers of the browser build. A page served without cross-origin isolation has no shared
// memory, so no threads: queued work runs on the main thread between frames, a slice of time
// at a time, and its completion still arrives through the main-thread queue.
#include <chrono>
#include <deque>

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

void Workers::Enqueue(std::function<void()> job) { Queue().push_back(std::move(job)); }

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
