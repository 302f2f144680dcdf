/*
 * Drives the frame loop by hand and checks the order of its phases, the game and real clocks,
 * quitting, key state and the injectable wall clock. The updating component and the routine write
 * to one shared log through a global pointer, which a test aims at its own local vector before
 * creating them and clears again at the end.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

using namespace Engine;

namespace {

class LoopTest : public EngineTest {};

std::vector<std::string>* gOrder = nullptr;

class Updater : public Component {
protected:
    void Update() override { gOrder->push_back("update"); }
    void OnApplicationPause(bool p) override { gOrder->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { gOrder->push_back("quit"); }
};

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
    // Registered out of running order: tweens come first here and sixth in the frame, so the phase
    // decides the order and not the registration.
    std::vector<ListenerId> hooks = {
        Application::AddFrameHook(FramePhase::Tweens, [&] { order.push_back("tweens"); }),
        Application::AddFrameHook(FramePhase::Input, [&] { order.push_back("input"); }),
        Application::AddFrameHook(FramePhase::Layout, [&] { order.push_back("layout"); }),
        Application::AddFrameHook(FramePhase::Queue, [&] { order.push_back("queue"); }),
        Application::AddFrameHook(FramePhase::Draw, [&] { order.push_back("draw"); }),
    };
    Frames(1);
    // Starting runs the routine's first slice at once. The clear below drops that entry and those
    // of the warm-up frame, so the log holds just the next frame.
    Routines::Start(nullptr, EveryFrame());
    order.clear();
    MainThread::Post([&] { order.push_back("posted"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "posted", "queue", "routine", "tweens", "layout",
                                               "draw"}));
    // The hooks refer to the local log, so they must go before it leaves scope.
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
    Time::SetTimeScale(1);
}

TEST_F(LoopTest, RunForStopsAfterGameSecondsAndQuitIsRaisedOnce) {
    std::vector<std::string> order;
    gOrder = &order;
    GameObject::Create("U")->AddComponent<Updater>();
    // Half a game second at 60 frames a second makes 30 frames.
    Application::Run(0.5);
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
    // The bool adds 1 in the frame where the key goes down and 0 in the later ones.
    auto hook = Application::AddFrameHook(FramePhase::Update, [&] { downs += Input::GetKeyDown(Key::Escape); });
    Input::SetKey(Key::Escape, true);
    Frames(3);  // held for three frames, went down once
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Application::RemoveFrameHook(hook);
}

TEST_F(LoopTest, WallClockCanBeInjectedAndFlowsWithRealTime) {
    auto base = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
    WallClock::Set(base);
    Frames(60);
    auto elapsed = std::chrono::duration<double>(WallClock::Now() - base).count();
    EXPECT_NEAR(elapsed, 1.0, 1e-6);
    // 25 hours are 90000 s, added to the one second that the frames have already moved the clock.
    WallClock::Advance(std::chrono::hours(25));
    EXPECT_NEAR(std::chrono::duration<double>(WallClock::Now() - base).count(), 1.0 + 25 * 3600, 1e-3);
    WallClock::UseSystemClock();
}

}  // namespace
