/*
 * Runs coroutines in slices from one static list. Start() passes a frame to Adopt(), which files
 * an entry and runs the first slice through Resume(); Step() later resumes the entries that are
 * ready. Kill() marks an entry dead and has Unwind() free its frame, but the entry stays listed
 * until Step() or Clear() sweeps it. Slices may start or stop routines, so entries are looked up
 * again by id after one has run.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <limits>
#include <list>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct Entry {
    std::uint64_t id = 0;
    std::uint64_t parent = 0;
    // Owns the coroutine frame; empty once the frame has been handed to Unwind().
    Routine::Handle handle;
    // Kept apart from the token, because a routine without a host has an expired token too and
    // must not be taken for an orphan.
    bool hasHost = false;
    const Component* host = nullptr;
    std::weak_ptr<void> hostToken;
    std::shared_ptr<detail::RoutineState> state;
    std::int64_t suspendedFrame = -1;
    bool waitingForChild = false;
    // Frames in a row it asked for the next one: from the second on it is polling, and the
    // loop may let it wait while nothing else moves.
    int nextFrameWaits = 0;
    std::uint64_t childId = 0;
    // True while its slice is on the call stack, when the frame can be neither resumed nor
    // destroyed.
    bool running = false;
    bool dead = false;
};

struct Scheduler {
    // A list keeps references and iterators valid while a slice appends entries in the middle of a
    // walk.
    std::list<Entry> entries;
    // Incremented before use, so ids start at 1 and parent 0 means no parent.
    std::uint64_t nextId = 0;
};

Scheduler& S() {
    static Scheduler s;
    return s;
}

Entry* Find(std::uint64_t id) {
    for (auto& e : S().entries) {
        if (e.id == id && !e.dead) return &e;
    }
    return nullptr;
}

// Lets a suspended routine unwind through its wait (RoutineCancelled), then frees it at its
// final suspension point.
void Unwind(Routine::Handle h) {
    if (!h) return;
    if (!h.done()) {
        // Must be set before resuming: the wait checks it on waking and throws.
        h.promise().cancelled = true;
        // Still set if the routine was stopped during the slice that ended by awaiting this child;
        // dropping it means the child never starts.
        h.promise().child.reset();
        h.resume();
        if (!h.done()) {
            // It swallowed the cancellation and waits again: keep resuming until it gives up.
            for (int guard = 0; guard < 64 && !h.done(); ++guard) h.resume();
        }
    }
    if (h.done()) {
        if (auto error = h.promise().error) {
            h.promise().error = nullptr;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Routine failed while stopping: ") + ex.what());
            } catch (...) {
                Log::Error("Routine failed while stopping.");
            }
        }
        h.destroy();
    } else {
        Log::Error("A routine would not stop; its frame is left behind.");
    }
}

void Kill(Entry& e) {
    if (e.dead) return;
    // Marked before anything unwinds, so code run by destructors sees the routine as ended and a
    // nested Kill() returns at once.
    e.dead = true;
    e.state->done = true;
    // Children die with their parent, first.
    for (auto& other : S().entries) {
        if (!other.dead && other.parent == e.id) Kill(other);
    }
    // A routine stopping itself keeps its handle here; Resume() unwinds it once the slice has
    // returned.
    if (!e.running && e.handle) {
        auto h = e.handle;
        e.handle = {};
        Unwind(h);
    }
}

void LogError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Routine failed: ") + ex.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown error.");
    }
}

// Declared ahead because Resume() and Adopt() call each other.
std::uint64_t Adopt(Routine::Handle h, bool hasHost, const Component* host, std::weak_ptr<void> token,
                    std::uint64_t parent);

// Runs one slice of a routine and files what it now waits for.
void Resume(std::uint64_t id) {
    Entry* e = Find(id);
    if (!e || !e->handle) return;
    e->running = true;
    // Clears the previous wait: WaitUntil does not touch wakeAt, so an old deadline would
    // otherwise survive into it.
    e->handle.promise().ready = nullptr;
    e->handle.promise().wakeAt = -1;
    e->handle.resume();
    e = Find(id);
    if (!e) {
        // Stopped from inside its own slice.
        for (auto& x : S().entries) {
            if (x.id == id && x.handle) {
                x.running = false;
                auto h = x.handle;
                x.handle = {};
                Unwind(h);
            }
        }
        return;
    }
    e->running = false;
    auto& promise = e->handle.promise();
    if (promise.error) {
        LogError(promise.error);
        // Cleared before Kill(), or Unwind() would log the same error a second time.
        promise.error = nullptr;
        Kill(*e);
        return;
    }
    if (e->handle.done()) {
        Kill(*e);
        return;
    }
    e->suspendedFrame = Time::frameCount();
    e->nextFrameWaits = promise.ready || promise.child ? 0 : e->nextFrameWaits + 1;
    if (promise.child) {
        auto child = std::move(promise.child);
        // Ownership passes to the child's entry, so destroying the emptied Routine frees nothing.
        Routine::Handle ch = child->release();
        e->waitingForChild = true;
        bool hasHost = e->hasHost;
        const Component* host = e->host;
        auto token = e->hostToken;
        std::uint64_t childId = Adopt(ch, hasHost, host, token, id);
        // The child's first slice may have stopped this routine.
        if (Entry* again = Find(id)) {
            again->childId = childId;
            Entry* c = Find(childId);
            if (!c) {
                again->waitingForChild = false;  // finished in its first slice
                again->suspendedFrame = -1;       // a finished child does not cost the parent a frame
            }
        }
    }
}

std::uint64_t Adopt(Routine::Handle h, bool hasHost, const Component* host, std::weak_ptr<void> token,
                    std::uint64_t parent) {
    auto& s = S();
    Entry e;
    e.id = ++s.nextId;
    e.parent = parent;
    e.handle = h;
    e.hasHost = hasHost;
    e.host = host;
    e.hostToken = std::move(token);
    e.state = std::make_shared<detail::RoutineState>();
    s.entries.push_back(std::move(e));
    std::uint64_t id = s.entries.back().id;
    Resume(id);
    return id;
}

bool Ready(Entry& e) {
    if (e.waitingForChild) {
        // A child is listed after its parent, so when it ends during Step() the parent resumes in
        // the next one.
        if (Find(e.childId)) return false;
        e.waitingForChild = false;
        return true;
    }
    auto& ready = e.handle.promise().ready;
    return !ready || ready();
}

}  // namespace

RoutineHandle Routines::Start(Component* host, Routine routine) {
    if (!routine.valid()) return {};
    std::weak_ptr<void> token;
    if (host) token = host->LivenessToken();
    std::uint64_t id = Adopt(routine.release(), host != nullptr, host, token, 0);
    // Find() would miss a routine that already ended in its first slice; its dead entry still
    // supplies the state for the handle.
    for (auto& e : S().entries) {
        if (e.id == id) return RoutineHandle(id, e.state);
    }
    return {};
}

void RoutineHandle::Stop() const {
    if (IsRunning()) Routines::Stop(id_);
}

void Routines::Stop(std::uint64_t id) {
    if (Entry* e = Find(id)) Kill(*e);
}

void Routines::StopAll(Component* host) {
    for (auto& e : S().entries) {
        // Testing hasHost keeps StopAll(nullptr) from stopping every routine without a host.
        if (!e.dead && e.hasHost && e.host == host) Kill(e);
    }
}

void Routines::Step() {
    auto& s = S();
    std::int64_t frame = Time::frameCount();
    // New entries appended during the walk are visited too, but they suspended in this
    // frame and so wait for the next one.
    for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
        Entry& e = *it;
        if (e.dead) continue;
        if (e.hasHost) {
            auto host = e.hostToken.lock();
            // The host pointer is followed only after the token has shown that the host still
            // exists.
            if (!host || (e.host && e.host->IsDestroying())) {
                Kill(e);
                continue;
            }
        }
        if (e.suspendedFrame == frame) continue;
        if (!Ready(e)) continue;
        Resume(e.id);
    }
    // Swept after the walk. A dead entry that still has a handle is inside its own slice and has
    // to wait.
    s.entries.remove_if([](const Entry& e) { return e.dead && !e.handle; });
}

std::size_t Routines::RunningCount() {
    std::size_t n = 0;
    for (auto& e : S().entries) n += e.dead ? 0 : 1;
    return n;
}

double Routines::NextWakeSeconds() {
    double s = std::numeric_limits<double>::infinity();
    for (auto& e : S().entries) {
        // A waiting parent is skipped because its child's entry supplies the time.
        if (e.dead || !e.handle || e.waitingForChild) continue;
        const auto& p = e.handle.promise();
        // The first next-frame wait in a row counts 1 and returns 0; the second counts 2 and falls
        // to kPollSeconds.
        if (!p.ready && e.nextFrameWaits < 2) return 0;
        if (!p.ready || p.wakeAt < 0) {
            s = std::min(s, kPollSeconds);
        } else if (p.wakeOnRealClock) {
            s = std::min(s, p.wakeAt - Time::realtimeSinceStartup());
        } else if (Time::timeScale() > 0) {
            // Game time is converted to real time: 2 seconds left at scale 0.5 take 4. At scale 0
            // the wait cannot end, so it adds no deadline.
            s = std::min(s, (p.wakeAt - Time::time()) / Time::timeScale());
        }
    }
    // An overdue wait gives a negative time, which becomes 0.
    return std::max(s, 0.0);
}

void Routines::Clear() {
    for (auto& e : S().entries) Kill(e);
    // A routine that calls this from its own slice keeps its entry, since Resume() still needs the
    // handle to unwind it.
    S().entries.remove_if([](const Entry& e) { return !e.handle; });
}

}  // namespace Engine
