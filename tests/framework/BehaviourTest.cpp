/*
 * Checks one-time initialization, a singleton that follows the latest component created, and a
 * controller that passes application notices on as events. Initialize() calls the OnInitialize()
 * hook and sets the flag once the hook has returned, so a subclass sees itself as uninitialized
 * inside it.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameFramework/Runtime/ApplicationController.h"
#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/GameObject.h"

using namespace GameFramework;

namespace {

class Counted : public GameFrameworkBehaviour {
public:
    int calls = 0;

protected:
    void OnInitialize() override {
        GameFrameworkBehaviour::OnInitialize();
        ++calls;
        seenInitialized = IsInitialize();
    }

public:
    // Starts as true so that a false afterwards can only come from the hook.
    bool seenInitialized = true;
};

// Creation alone registers the instance, so the subclass needs no code of its own.
class Solo : public SingletonBehaviour<Solo> {};

class BehaviourTest : public EngineTest {};

TEST_F(BehaviourTest, InitializeRunsOnceAndFlagTurnsTrueAfterwards) {
    auto* c = Engine::GameObject::Create("C")->AddComponent<Counted>();
    EXPECT_FALSE(c->IsInitialize());
    c->Initialize();
    c->Initialize();
    EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(c->seenInitialized) << "the flag is set only after OnInitialize returns";
    EXPECT_TRUE(c->IsInitialize());
    // Returns its argument and, as the behaviour is already initialized, does not call the hook
    // again.
    EXPECT_EQ(GameFrameworkBehaviour::InitializeObject(c), c);
    EXPECT_EQ(c->calls, 1);
}

TEST_F(BehaviourTest, SingletonIsSetOnCreationAndLastOneWins) {
    auto* holder = Engine::GameObject::Create("Inactive");
    holder->SetActive(false);
    auto* first = holder->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), first) << "even before any first-frame code, even inactive";
    auto* second = Engine::GameObject::Create("Other")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), second);
    // Destroying the current instance leaves none, although first still exists.
    Engine::GameObject::Destroy(second->gameObject());
    Frames(1);
    EXPECT_EQ(Solo::Instance(), nullptr) << "a destroyed singleton reads empty, it never dangles";
    EXPECT_EQ(first->gameObject(), holder) << "nor does an earlier one come back";
}

TEST_F(BehaviourTest, ApplicationControllerForwardsOnlyPauseFocusAndQuit) {
    auto* app = Engine::GameObject::Create("App")->AddComponent<ApplicationController>();
    std::vector<std::string> seen;
    app->OnPause().Add([&] { seen.push_back("pause"); });
    app->OnFocus().Add([&] { seen.push_back("focus"); });
    app->OnQuit().Add([&] { seen.push_back("quit"); });
    int updates = 0;
    app->OnUpdate().Add([&] { ++updates; });
    Frames(3);
    // Only the true pause and the true focus notices reach the listeners; the false ones add
    // nothing.
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);
    Engine::Application::NotifyFocus(false);
    Engine::Application::NotifyFocus(true);
    Engine::Application::Quit();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "focus", "quit"}));
}

}  // namespace
