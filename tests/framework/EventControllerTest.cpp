/*
 * Checks that work handed over from other threads takes effect on the main thread, inside a frame.
 * The controller queues actions and drains them in a frame, with an optional delay; task
 * operations run a function on a worker and publish the result, or the end after an exception, in
 * a later frame. Waiting for idle workers is therefore not enough, and a frame has to follow.
 */
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "GameFramework/Runtime/TaskAsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Event/EventController.h"

using Brindle::Event::EventController;
using GameFramework::TaskAsyncOperation;

namespace {

class EventControllerTest : public EngineTest {
protected:
    void SetUp() override {
        // The reset comes first, since it would clear away a controller created before it.
        EngineTest::SetUp();
        controller = Engine::GameObject::Create("Events")->AddComponent<EventController>();
        controller->Initialize();
    }
    EventController* controller = nullptr;
};

TEST_F(EventControllerTest, ActionsFromAWorkerRunInOrderInTheNextFrame) {
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i) controller->AddAction([&order, i] { order.push_back(i); });
    });
    // After the join the three actions are queued, so an empty list shows that none ran on the
    // worker.
    worker.join();
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventControllerTest, AnActionAddedWhileDrainingRunsInTheSameFrame) {
    std::vector<int> order;
    controller->AddAction([&] {
        order.push_back(1);
        controller->AddAction([&] { order.push_back(2); });
    });
    controller->AddAction(nullptr);  // an absent action is skipped
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(EventControllerTest, DelayCountsFromTheDrainingFrame) {
    bool ran = false;
    controller->AddAction([&] { ran = true; }, 2.0f);
    // Drained in frame 1, so the two seconds end in frame 121.
    Frames(120);
    EXPECT_FALSE(ran);
    Frames(1);
    EXPECT_TRUE(ran);
}

TEST_F(EventControllerTest, TaskOperationHandsItsResultToTheMainThread) {
    auto op = TaskAsyncOperation<int>::RunFunction([] { return 42; });
    EXPECT_TRUE(op->keepWaiting());
    Engine::Workers::WaitIdle();
    EXPECT_TRUE(op->keepWaiting()) << "the result is written on the main thread";
    Frames(1);
    EXPECT_FALSE(op->keepWaiting());
    EXPECT_EQ(op->Result(), 42);
}

TEST_F(EventControllerTest, AThrowingTaskIsLoggedAndEndsTheWaitWithTheDefault) {
    Engine::LogCapture capture;
    // The return type is spelled out because a lambda that only throws would deduce void.
    auto op = TaskAsyncOperation<int>::RunFunction([]() -> int { throw std::runtime_error("parse failed"); });
    auto noResult = TaskAsyncOperation<>::RunAction([] { throw std::runtime_error("no result either"); });
    bool resumed = false;
    // Passing the operation as a parameter keeps a shared pointer to it in the coroutine frame
    // during the wait.
    auto wait = [](std::shared_ptr<TaskAsyncOperation<int>> o, bool& out) -> Engine::Routine {
        co_await o;
        out = true;
    };
    Engine::Routines::Start(nullptr, wait(op, resumed));
    Engine::Workers::WaitIdle();
    Frames(2);
    EXPECT_TRUE(resumed);
    // No value was produced, so the result is int's default.
    EXPECT_EQ(op->Result(), 0);
    EXPECT_FALSE(noResult->keepWaiting());
    EXPECT_TRUE(capture.Contains("parse failed"));
    EXPECT_TRUE(capture.Contains("no result either"));
}

}  // namespace
