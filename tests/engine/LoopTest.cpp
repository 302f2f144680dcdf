/*
 * Drives the engine's frame loop and checks the order of its phases, its clocks, its key state and
 * how long it sleeps when nothing moves. Updater and the EveryFrame routine write into the vector
 * gOrder points at, so a test sets that pointer before the first frame and clears it when done.
 * Tests on the fixed-step clock count frames exactly; the two on the real clock install a
 * WaitingFrontend and leave the loop through Application::Quit. Hooks capture locals of their test
 * and are removed before it returns.
 */
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

using namespace Engine;

namespace {

class LoopTest : public EngineTest {};

// Points at a local of the running test. Updater and EveryFrame use it without a null check, so it
// must be set whenever either of them can run.
std::vector<std::string>* gOrder = nullptr;

class Updater : public Component {
protected:
    void Update() override { gOrder->push_back("update"); }
    void OnApplicationPause(bool p) override { gOrder->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { gOrder->push_back("quit"); }
};

// Never finishes by itself; the test that starts it ends it with Routines::Clear.
Routine EveryFrame() {
    for (;;) {
        gOrder->push_back("routine");
        co_await NextFrame();
    }
}

TEST_F(LoopTest, FrameRunsPhasesInOrder) {
    std::vector<std::string> order;
    gOrder = &order;
    GameObject::Create("U")->AddComponent<Updater>();
    // Added in a different order from the one expected below, so the result can only come from the
    // phases.
    std::vector<ListenerId> hooks = {
        Application::AddFrameHook(FramePhase::Tweens, [&] { order.push_back("tweens"); }),
        Application::AddFrameHook(FramePhase::Input, [&] { order.push_back("input"); }),
        Application::AddFrameHook(FramePhase::Layout, [&] { order.push_back("layout"); }),
        Application::AddFrameHook(FramePhase::Queue, [&] { order.push_back("queue"); }),
        Application::AddFrameHook(FramePhase::Draw, [&] { order.push_back("draw"); }),
    };
    Frames(1);
    Routines::Start(nullptr, EveryFrame());
    // Drops what the warm-up frame and the start of the routine wrote, leaving exactly one frame
    // to compare.
    order.clear();
    MainThread::Post([&] { order.push_back("posted"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "posted", "queue", "routine", "tweens", "layout",
                                               "draw"}));
    for (auto h : hooks) Application::RemoveFrameHook(h);
    Routines::Clear();
    gOrder = nullptr;
}

TEST_F(LoopTest, FixedStepClockAdvancesOneSixtiethPerFrame) {
    Frames(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9) << "game time stops, real time goes on";
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
    // The scale is shared by the whole process, so it is set back to normal here.
    Time::SetTimeScale(1);
}

TEST_F(LoopTest, RunForStopsAfterGameSecondsAndQuitIsRaisedOnce) {
    std::vector<std::string> order;
    gOrder = &order;
    GameObject::Create("U")->AddComponent<Updater>();
    Application::Run(0.5);
    // Half a second at 60 steps a second is 30 frames.
    EXPECT_EQ(Time::frameCount(), 30);
    order.clear();
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::Quit();
    Application::Quit();
    EXPECT_EQ(order, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(Application::IsQuitting());
    gOrder = nullptr;
}

TEST_F(LoopTest, KeyDownLastsOneFrame) {
    int downs = 0;
    // GetKeyDown is true or false and adds 1 or 0, so the sum is the number of frames that saw the
    // key go down.
    auto hook = Application::AddFrameHook(FramePhase::Update, [&] { downs += Input::GetKeyDown(Key::Escape); });
    Input::SetKey(Key::Escape, true);
    Frames(3);  // held for three frames, went down once
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Application::RemoveFrameHook(hook);
}

TEST_F(LoopTest, WallClockCanBeInjectedAndFlowsWithRealTime) {
    // A fixed instant, so the result does not depend on the day the test runs.
    auto base = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    WallClock::Set(base);
    Frames(60);
    auto elapsed = std::chrono::duration<double>(WallClock::Now() - base).count();
    EXPECT_NEAR(elapsed, 1.0, 1e-6);
    WallClock::Advance(std::chrono::hours(25));
    EXPECT_NEAR(std::chrono::duration<double>(WallClock::Now() - base).count(), 1.0 + 25 * 3600, 1e-3);
    WallClock::UseSystemClock();
}

// A window's loop with nothing moving: it waits (for events, or what is due) instead of
// running every frame, and the frame after a wait has an ordinary step.
class WaitingFrontend : public IFrontend {
public:
    void PumpEvents() override {}
    void Draw() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    bool WaitForEvent(double seconds) override {
        waits.push_back(seconds);
        if (eventAfterWait) {
            // Sleeps 150 ms, clearly more than the 0.12 s by which the test below recognises the
            // long step. Returning true says that an event ended the wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return true;
        }
        return IFrontend::WaitForEvent(seconds);
    }
    bool eventAfterWait = false;
    std::vector<double> waits;
};

Routine QuitAfterRealSeconds(double seconds) {
    co_await WaitForSecondsRealtime(seconds);
    Application::Quit();
}

TEST_F(LoopTest, QuietWindowWaitsUntilATimedWaitEnds) {
    Time::Reset(ClockMode::Real);
    WaitingFrontend frontend;
    Application::SetFrontend(&frontend);
    Routines::Start(nullptr, QuitAfterRealSeconds(0.3));
    Application::Run();
    Application::SetFrontend(nullptr);
    ASSERT_FALSE(frontend.waits.empty());
    // A longer wait would oversleep the moment at which the routine has to resume.
    for (double w : frontend.waits) EXPECT_LE(w, 0.3) << "never past the routine's wait";
    EXPECT_LT(Time::frameCount(), 12) << "at 60 frames a second it would be 18";
    EXPECT_GE(Time::realtimeSinceStartup(), 0.3 - 1e-6);
}

TEST_F(LoopTest, FrameAfterAWaitEndedByAnEventHasAnOrdinaryStep) {
    Time::Reset(ClockMode::Real);
    WaitingFrontend frontend;
    frontend.eventAfterWait = true;
    Application::SetFrontend(&frontend);
    std::vector<float> steps;
    auto hook = Application::AddFrameHook(FramePhase::Update, [&] {
        steps.push_back(Time::deltaTime());
        // Looks at the step before the current one, so the loop quits on the frame right after the
        // long one and the last two entries are the pair to compare. The limit of 200 frames ends
        // the test even if no long step comes.
        const bool afterLongStep = steps.size() >= 2 && steps[steps.size() - 2] > 0.12f;
        if (afterLongStep || steps.size() > 200) Application::Quit();
    });
    Application::Run();
    Application::RemoveFrameHook(hook);
    Application::SetFrontend(nullptr);
    ASSERT_GE(frontend.waits.size(), 1u);
    ASSERT_GE(steps.size(), 3u);
    // The frame after the first wait takes the whole wait (more than a stall is allowed);
    // the event's frame right after it starts from there.
    EXPECT_GT(steps[steps.size() - 2], 0.12f);
    EXPECT_LT(steps.back(), 0.05f);
}

Routine PollEveryFrame() {
    for (;;) co_await NextFrame();
}

TEST_F(LoopTest, RoutinesTellWhenTheLoopMustRunAgain) {
    // With no routine and no posted work nothing is ever due, so the loop could wait for an event
    // without limit.
    EXPECT_EQ(Application::IdleSeconds(), std::numeric_limits<double>::infinity());
    auto timed = Routines::Start(nullptr, [](double s) -> Routine { co_await WaitForSeconds(s); }(2.0));
    // The shortest need wins: 2 s for the timed routine alone, then 0 once another routine has
    // asked for the next frame.
    EXPECT_NEAR(Application::IdleSeconds(), 2.0, 1e-6);
    auto poll = Routines::Start(nullptr, PollEveryFrame());
    EXPECT_EQ(Application::IdleSeconds(), 0) << "a routine that just asked for the next frame gets it";
    Frames(2);
    EXPECT_NEAR(Application::IdleSeconds(), Routines::kPollSeconds, 1e-9) << "one asking frame after frame polls";
    MainThread::Post([] {});
    EXPECT_EQ(Application::IdleSeconds(), 0) << "work handed to the main thread";
    Frames(1);
    Routines::Clear();
}

}  // namespace
