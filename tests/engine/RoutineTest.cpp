/*
 * Checks how coroutines are started, resumed by frames, nested, stopped and ended by an exception.
 * The first slice runs inside the start call, and later ones run when a frame finds the awaited
 * condition met. The routines report through references to a test's locals, which therefore have
 * to outlive their last slice.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

class Host : public Component {};

class RoutineTest : public EngineTest {};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
    co_await WaitForSeconds(0.5);
    log.push_back("half second");
}

TEST_F(RoutineTest, FirstSliceRunsAtOnceThenWaits) {
    auto* o = GameObject::Create("H");
    auto* h = o->AddComponent<Host>();
    std::vector<std::string> log;
    auto handle = h->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    Frames(29);  // 29/60 s since the wait began: not yet
    EXPECT_EQ(log.size(), 2u);
    // The 30th frame completes 30/60 s, which is enough.
    Frames(1);
    EXPECT_EQ(log.back(), "half second");
    EXPECT_FALSE(handle.IsRunning());
}

// Lives as a local in a coroutine and sets the flag when the coroutine's frame is destroyed, which
// a routine that loops forever cannot show by finishing.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

Routine Forever(int& ticks, bool& destroyed) {
    Guard g{&destroyed};
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, CancelledWithItsHostAndLocalsAreDestroyed) {
    auto* o = GameObject::Create("H");
    auto* h = o->AddComponent<Host>();
    int ticks = 0;
    bool destroyed = false;
    auto handle = h->StartRoutine(Forever(ticks, destroyed));
    Frames(3);
    // One tick from the start call and one from each of three frames.
    EXPECT_EQ(ticks, 4);
    // Destruction waits for the end of the frame, yet the host is already marked, so the routine
    // gets no slice in the frames below.
    GameObject::Destroy(o);
    Frames(2);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ticks, 4) << "a host marked for destruction resumes nothing";
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child begins");
    co_await WaitForSeconds(0.1);
    log.push_back("child ends");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent begins");
    co_await Child(log);
    log.push_back("parent resumes");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    std::vector<std::string> log;
    auto handle = Routines::Start(nullptr, Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    // The child's 0.1 s takes six frames, so ten leave room for the parent to resume as well.
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingAParentStopsItsChild) {
    std::vector<std::string> log;
    auto handle = Routines::Start(nullptr, Parent(log));
    // Stops while the child is in its wait; the ten frames below would otherwise be enough to
    // finish it.
    handle.Stop();
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

Routine WaitFor(std::function<bool()> cond, bool& done) {
    co_await WaitUntil(cond);
    done = true;
}

TEST_F(RoutineTest, WaitUntilChecksEachFrameAndWaitForTaskEndsOnMainThread) {
    bool flag = false, done = false;
    Routines::Start(nullptr, WaitFor([&] { return flag; }, done));
    Frames(3);
    EXPECT_FALSE(done);
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);

    bool workerRan = false, resumed = false;
    auto task = Workers::Run([&] { workerRan = true; });
    // The lambda captures nothing and takes its data as parameters: those live in the coroutine
    // frame, while captures would stay behind in the lambda object.
    auto r = [](std::shared_ptr<WorkerTask> t, bool& out) -> Routine {
        co_await WaitForTask(std::move(t));
        out = true;
    };
    Routines::Start(nullptr, r(task, resumed));
    Workers::WaitIdle();
    EXPECT_TRUE(workerRan);
    EXPECT_FALSE(task->IsDone()) << "completion waits for the main thread";
    Frames(1);
    EXPECT_TRUE(task->IsDone());
    EXPECT_TRUE(resumed);
}

Routine Throws() {
    // The wait puts the throw into a slice resumed by a frame, outside the start call.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    LogCapture capture;
    auto handle = Routines::Start(nullptr, Throws());
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("boom"));
}

Routine WaitOnShared(std::shared_ptr<int> owned) {
    auto condition = [owned] { return *owned > 0; };
    // The value stays 0, so the routine is stopped here, while its parameter and the lambda still
    // hold copies of the pointer.
    co_await WaitUntil(condition);
    co_await WaitForTask(std::make_shared<WorkerTask>());
}

TEST_F(RoutineTest, StoppingWhileAwaitingOwningTemporariesFreesThemOnce) {
    auto owned = std::make_shared<int>(0);
    auto handle = Routines::Start(nullptr, WaitOnShared(owned));
    Frames(2);
    EXPECT_GT(owned.use_count(), 1);
    handle.Stop();
    Frames(1);
    EXPECT_EQ(owned.use_count(), 1) << "the routine's copy is gone, and only once (the sanitizer would tell)";
}

// Awaitable through a shared pointer because it has keepWaiting(); the routine resumes in the
// frame that finds it false.
struct Operation {
    bool waiting = true;
    bool keepWaiting() const { return waiting; }
};

Routine AwaitOperation(std::shared_ptr<Operation> op, bool& done) {
    co_await op;
    done = true;
}

TEST_F(RoutineTest, KeepWaitingOperationsCanBeAwaited) {
    auto op = std::make_shared<Operation>();
    bool done = false;
    Routines::Start(nullptr, AwaitOperation(op, done));
    Frames(2);
    EXPECT_FALSE(done);
    op->waiting = false;
    Frames(1);
    EXPECT_TRUE(done);
}

}  // namespace
