#pragma once
// Main-thread routines: C++20 coroutines that wait frame by frame.
//
//   Engine::Routine Blink(Image* img) {
//       co_await Engine::WaitForSeconds(0.5f);
//       img->SetVisible(false);
//   }
//   component->StartRoutine(Blink(img));
//
// A routine runs its first slice at once when started, then resumes in the routine step of
// a later frame when what it waits for is ready (never in the frame in which it suspended).
// It is cancelled (its frame destroyed, locals' destructors run) when its host component is
// destroyed or when it is stopped. Awaiting another Routine runs it as a child and resumes
// when the child ends; stopping a routine stops its children.
//
// A stopped routine is not destroyed where it waits: it is resumed once more, its wait throws
// RoutineCancelled, and it unwinds like any function, so its locals and the temporaries of the
// co_await it stood in are destroyed exactly once (destroying a frame suspended inside a
// co_await expression destroys those temporaries twice with some compilers).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Workers.h"

namespace Engine {

class Component;
class Routine;

// Something that keeps a routine waiting while keepWaiting() is true (an asynchronous
// operation, a resource request).
template <typename T>
concept KeepWaitingOperation = requires(const T& t) {
    { t.keepWaiting() } -> std::convertible_to<bool>;
};

// A shared pointer to such an operation.
template <typename T>
concept SharedKeepWaitingOperation = requires { typename T::element_type; } &&
                                     KeepWaitingOperation<typename T::element_type>;

// Thrown out of a wait when the routine was stopped; do not swallow it.
struct RoutineCancelled {};

namespace detail {
struct RoutineState {
    bool done = false;
    bool stopRequested = false;
};
}  // namespace detail


class Routine {
public:
    struct promise_type {
        std::function<bool()> ready;  // empty: ready next frame
        // When `ready` is a wait for a time (game or real clock), the time it waits for; the
        // loop may sleep until then. Negative: it has to be asked every frame.
        double wakeAt = -1;
        bool wakeOnRealClock = false;
        std::unique_ptr<Routine> child;
        std::exception_ptr error;
        bool cancelled = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            try {
                throw;
            } catch (const RoutineCancelled&) {
            } catch (...) {
                error = std::current_exception();
            }
        }

        template <typename A>
        auto await_transform(A&& awaitable);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A started routine: stop it, ask whether it still runs, or co_await its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id, std::shared_ptr<detail::RoutineState> state)
        : id_(id), state_(std::move(state)) {}
    bool IsRunning() const { return state_ && !state_->done; }
    void Stop() const;
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
    std::shared_ptr<detail::RoutineState> state_;
};

class Routines {
public:
    // `host` may be null: the routine then runs until it ends or is stopped.
    static RoutineHandle Start(Component* host, Routine routine);
    static void Stop(std::uint64_t id);
    static void StopAll(Component* host);
    // The loop's routine step.
    static void Step();
    static std::size_t RunningCount();
    // Seconds until a routine may be ready: 0 when one waits for the next frame, the time to
    // the nearest timed wait, kPollSeconds for waits on a condition or a routine that asks
    // for frame after frame (asked that often while nothing else moves), infinity for none.
    static constexpr double kPollSeconds = 0.1;
    static double NextWakeSeconds();
    // Cancels everything (tests).
    static void Clear();
};

// A generic wait: ready when the predicate says so.
//
// Inside a routine, a lambda written straight into the co_await must not own anything
// (capture by reference, `this` or plain values): the compiler this game is built with
// destroys such a temporary twice. Name an owning lambda first, or build the wait in a
// function with WaitUntil::Of. The constructor below refuses the unsafe form.
struct WaitUntil {
    std::function<bool()> predicate;

    template <typename F>
        requires std::is_invocable_r_v<bool, F&> &&
                 (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>)
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}

    // Any predicate; for functions that return a wait (not for a lambda inside co_await).
    static WaitUntil Of(std::function<bool()> p) {
        WaitUntil w;
        w.predicate = std::move(p);
        return w;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().ready = std::move(predicate); }
    void await_resume() const noexcept {}

private:
    WaitUntil() = default;
};

struct WaitWhile : WaitUntil {
    template <typename F>
        requires std::is_invocable_r_v<bool, F&> &&
                 (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>)
    explicit WaitWhile(F&& p) : WaitUntil(WaitUntil::Of([p = std::function<bool()>(std::forward<F>(p))] { return !p(); })) {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().ready = nullptr; }
    void await_resume() const noexcept {}
};

// Seconds of game time, counted from the frame in which the routine suspends.
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        double until = Time::time() + seconds;
        h.promise().ready = [until] { return Time::time() >= until - 1e-9; };
        h.promise().wakeAt = until;
        h.promise().wakeOnRealClock = false;
    }
    void await_resume() const noexcept {}
};

// Seconds of real time (not affected by the time scale).
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        double until = Time::realtimeSinceStartup() + seconds;
        h.promise().ready = [until] { return Time::realtimeSinceStartup() >= until - 1e-9; };
        h.promise().wakeAt = until;
        h.promise().wakeOnRealClock = true;
    }
    void await_resume() const noexcept {}
};

// A worker task's completion (see Workers).
struct WaitForTask : WaitUntil {
    explicit WaitForTask(std::shared_ptr<WorkerTask> task)
        : WaitUntil(WaitUntil::Of([task = std::move(task)] { return !task || task->IsDone(); })) {}
};

namespace detail {
struct AwaitRoutineHandle {
    RoutineHandle handle;
    bool await_ready() const noexcept { return !handle.IsRunning(); }
    void await_suspend(Routine::Handle h) {
        h.promise().ready = [hd = std::move(handle)] { return !hd.IsRunning(); };
    }
    void await_resume() const noexcept {}
};

struct AwaitChild {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    void await_suspend(Routine::Handle h) {
        h.promise().child = std::make_unique<Routine>(std::move(child));
        h.promise().ready = nullptr;
    }
    void await_resume() const noexcept {}
};

template <typename Op>
struct AwaitOperation {
    Op* op;
    bool await_ready() const { return !op->keepWaiting(); }
    void await_suspend(Routine::Handle h) {
        h.promise().ready = [o = op] { return !o->keepWaiting(); };
    }
    void await_resume() const noexcept {}
};

template <typename Op>
struct AwaitSharedOperation {
    std::shared_ptr<Op> op;
    bool await_ready() const { return !op || !op->keepWaiting(); }
    void await_suspend(Routine::Handle h) {
        h.promise().ready = [o = std::move(op)] { return !o->keepWaiting(); };
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

namespace detail {
// Every wait of a routine: once the routine is stopped it is ready at once and throws.
template <typename Inner>
struct Cancellable {
    Inner inner;  // a value, or a reference to the co_await operand (alive for the whole expression)
    Routine::promise_type* promise;
    bool await_ready() { return promise->cancelled || inner.await_ready(); }
    decltype(auto) await_suspend(Routine::Handle h) { return inner.await_suspend(h); }
    decltype(auto) await_resume() {
        if (promise->cancelled) throw RoutineCancelled{};
        return inner.await_resume();
    }
};
}  // namespace detail

template <typename A>
auto Routine::promise_type::await_transform(A&& awaitable) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, Routine>) {
        return detail::Cancellable<detail::AwaitChild>{detail::AwaitChild{std::move(awaitable)}, this};
    } else if constexpr (std::is_same_v<T, RoutineHandle>) {
        return detail::Cancellable<detail::AwaitRoutineHandle>{detail::AwaitRoutineHandle{awaitable}, this};
    } else if constexpr (KeepWaitingOperation<T>) {
        return detail::Cancellable<detail::AwaitOperation<T>>{detail::AwaitOperation<T>{&awaitable}, this};
    } else if constexpr (SharedKeepWaitingOperation<T>) {
        using Op = detail::AwaitSharedOperation<typename T::element_type>;
        return detail::Cancellable<Op>{Op{awaitable}, this};
    } else {
        return detail::Cancellable<A&&>{std::forward<A>(awaitable), this};
    }
}

}  // namespace Engine
