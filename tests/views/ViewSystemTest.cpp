// The game's view system on small templates registered here: the stack rules, layers,
// Back routing, missing templates and the background.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameFramework/Runtime/UI/UIElementController.h"
#include "ViewsFixture.h"
#include "engine/core/Log.h"
#include "game/UI/Background/BackgroundManager.h"
#include "game/UI/View/PopupViewController.h"
#include "game/UI/View/ViewElementSystem.h"

namespace {

using Brindle::UI::GameLayerController;
using Brindle::UI::View::PopupViewController;
using Brindle::UI::View::ViewElementController;
using Brindle::UI::View::ViewType;
using GameFramework::UI::VisibleElementState;
using GameFramework::UI::View::ViewElementState;

// A screen whose Back key is counted instead of closing it.
class CountingBackController : public ViewElementController {
public:
    int backs = 0;

protected:
    // Does not call the base class, so a Back press adds to the count and leaves the view on the
    // stack.
    void OnEscapeKeyDown() override { ++backs; }
};

// Has to give the same path the view system looks up, or the registered template is not found. The
// type's name is the last part, as in Brindle/Prefabs/View/Rate.
std::string ViewPath(ViewType type) { return "Brindle/Prefabs/View/" + std::string(ToString(type)); }

// Fixture for the view tests. A test registers templates for the types it needs, opens them with
// Enter, and reads the result through Top, Stack, Visible and Stacked.
class ViewSystemTest : public ViewsTest {
public:
    void SetUp() override {
        // The base sets up the engine first, since the view system is built on top of it.
        ViewsTest::SetUp();
        system = std::make_unique<Brindle::UI::View::ViewElementSystem>();
        system->SetBackgroundManager(&background);
    }
    void TearDown() override {
        // The system goes first, while the scene and the background manager it points to still
        // exist. Left to member order it would go last, because `background` is declared after it
        // and members are destroyed in reverse.
        system.reset();
        ViewsTest::TearDown();
    }

    // A view template with the table's settings: covers fade, popups pop.
    template <typename Controller = ViewElementController>
    void Register(ViewType type) {
        Engine::Templates::Register(ViewPath(type), [this, type](Engine::GameObject* parent) {
            // Runs once for each instance made, so the count tells a second instance from a reused
            // one.
            ++builds[type];
            auto* root = Engine::GameObject::Create(std::string(ToString(type)), parent);
            root->transform().Stretch();
            root->AddComponent<GameFramework::CanvasGroupController>();
            root->AddComponent<GameFramework::Animation::AlphaVisibleController>();
            auto* controller = root->AddComponent<Controller>();
            // The root is both the visible and the interactable object, so its one canvas group
            // carries the fade as well as the touch switches.
            controller->SetVisibleObject(root);
            controller->SetInteractableObject(root);
            return root;
        });
    }
    // A popup gets the same objects and the same fade as a cover; only the controller class
    // differs.
    void RegisterPopup(ViewType type) { Register<PopupViewController>(type); }

    ViewElementController* Top() const { return system->CurrentViewElementController(); }
    std::vector<ViewType> Stack() const {
        std::vector<ViewType> types;
        for (const auto& view : system->ViewStack()) {
            // The stack keeps an empty view at the bottom, which this cast leaves out, as it does
            // any entry without the game's own settings. The result runs from bottom to top: Game,
            // then Home opened over it, gives {Game, Home}.
            if (auto* s = dynamic_cast<const Brindle::UI::View::ViewElementSettings*>(view->Settings().get())) {
                types.push_back(s->viewType);
            }
        }
        return types;
    }
    static VisibleElementState Visible(ViewElementController* c) { return c->VisibleElement()->VisibleState(); }
    static ViewElementState Stacked(ViewElementController* c) { return c->ViewElement()->ViewElementState(); }
    // Opens a view with its animation and waits until it has ended. The return value is whatever
    // is on top afterwards, so it is the new view only if its template exists.
    ViewElementController* Enter(ViewType type) {
        system->EnterView(type, false);
        Seconds(0.3);
        return Top();
    }

    std::unique_ptr<Brindle::UI::View::ViewElementSystem> system;
    Brindle::UI::Background::BackgroundManager background;
    std::map<ViewType, int> builds;
};

TEST_F(ViewSystemTest, AFloatOverACoverLeavesItVisibleAndClosingShowsItAgain) {
    Register(ViewType::Home);
    RegisterPopup(ViewType::Settings);
    auto* home = Enter(ViewType::Home);
    auto* settings = Enter(ViewType::Settings);
    // Held as a Ref because closing destroys the popup, and the raw `settings` pointer must not be
    // used after that.
    Engine::Ref<Engine::GameObject> settingsObject(settings->gameObject());
    // Visibility and place in the stack are separate states: Home is still fully shown although it
    // is no longer the active view.
    EXPECT_EQ(Visible(home), VisibleElementState::Shown);
    EXPECT_EQ(Stacked(home), ViewElementState::Background);
    EXPECT_EQ(Stacked(settings), ViewElementState::Active);

    ASSERT_TRUE(system->TryQuitView(false));
    EXPECT_EQ(Visible(home), VisibleElementState::Showing);  // its show animation replays
    EXPECT_EQ(Stacked(home), ViewElementState::Active);
    EXPECT_EQ(Top(), home);
    Seconds(0.3);
    // One more frame after the hide has ended, for the popup's object to be destroyed.
    Frames(1);
    EXPECT_EQ(Visible(home), VisibleElementState::Shown);
    EXPECT_FALSE(settingsObject);
    EXPECT_EQ(Stack(), std::vector<ViewType>{ViewType::Home});
}

TEST_F(ViewSystemTest, ACoverHidesEverythingAndClosingRecoversDownToTheFirstCover) {
    for (auto type : {ViewType::Loading, ViewType::Home, ViewType::Level}) Register(type);
    RegisterPopup(ViewType::Pause);
    auto* loading = Enter(ViewType::Loading);
    auto* home = Enter(ViewType::Home);
    auto* pause = Enter(ViewType::Pause);
    auto* level = Enter(ViewType::Level);
    // The stack is now Loading, Home, Pause, Level. Home hid Loading, and Level hid both Pause and
    // Home, though Home was not directly beneath it.
    EXPECT_EQ(Visible(loading), VisibleElementState::Hid);
    EXPECT_EQ(Visible(home), VisibleElementState::Hid);
    EXPECT_EQ(Visible(pause), VisibleElementState::Hid);
    EXPECT_EQ(Visible(level), VisibleElementState::Shown);

    ASSERT_TRUE(system->TryQuitView(false));
    Seconds(0.3);
    // Recovery walks down from the new top: Pause is a float, so it goes on; Home is a cover, so
    // it is shown and the walk ends. Loading, below that cover, stays hidden.
    EXPECT_EQ(Visible(pause), VisibleElementState::Shown);
    EXPECT_EQ(Visible(home), VisibleElementState::Shown);
    EXPECT_EQ(Visible(loading), VisibleElementState::Hid);
    EXPECT_EQ(Top(), pause);
    EXPECT_EQ(Stacked(pause), ViewElementState::Active);
    EXPECT_EQ(Stacked(home), ViewElementState::Background);
}

TEST_F(ViewSystemTest, ChangeViewReplacesTheTopOrEntersOnAnEmptyStack) {
    Register(ViewType::Home);
    Register(ViewType::Game);
    system->ChangeView(ViewType::Home, true);  // only the empty view: simply enters
    EXPECT_EQ(Stack(), std::vector<ViewType>{ViewType::Home});
    Engine::Ref<Engine::GameObject> home(Top()->gameObject());

    system->ChangeView(ViewType::Game, false);
    // Checked before the clock moves: the stack changes at once, while the old view's object is
    // destroyed only after the wait below.
    EXPECT_EQ(Stack(), std::vector<ViewType>{ViewType::Game});
    EXPECT_EQ(system->CurrentViewType(), ViewType::Game);
    Seconds(0.3);
    Frames(1);
    EXPECT_FALSE(home);
    EXPECT_EQ(Visible(Top()), VisibleElementState::Shown);
}

TEST_F(ViewSystemTest, TheSamePopupTwiceMakesTwoInstancesOneAboveTheOther) {
    Register(ViewType::Home);
    RegisterPopup(ViewType::Settings);
    Enter(ViewType::Home);
    auto* first = Enter(ViewType::Settings);
    auto* second = Enter(ViewType::Settings);
    EXPECT_NE(first, second);
    EXPECT_EQ(builds[ViewType::Settings], 2);
    // Home and the two popups; the empty view at the bottom is not counted.
    EXPECT_EQ(system->ViewCount(), 3u);
    EXPECT_EQ(first->gameObject()->parent(), GameLayerController::PopupLayer());
    EXPECT_GT(second->gameObject()->siblingIndex(), first->gameObject()->siblingIndex());
    EXPECT_EQ(Visible(first), VisibleElementState::Shown);  // a float over a float stays
}

TEST_F(ViewSystemTest, ViewsArePlacedOnTheLayerOfTheirKind) {
    Register(ViewType::Home);
    RegisterPopup(ViewType::Quit);
    RegisterPopup(ViewType::Guide);
    struct Case {
        ViewType type;
        Engine::GameObject* layer;
    };
    // Quit and Guide are registered through the same popup helper yet belong on different layers,
    // so the layer cannot come from the controller class. The views open one over another, and
    // Enter returns the latest.
    for (auto c : {Case{ViewType::Home, GameLayerController::ViewLayer()},
                   Case{ViewType::Quit, GameLayerController::PopupLayer()},
                   Case{ViewType::Guide, GameLayerController::GuideLayer()}}) {
        EXPECT_EQ(Enter(c.type)->gameObject()->parent(), c.layer) << ToString(c.type);
    }
}

TEST_F(ViewSystemTest, QuittingTheEmptyViewChangesNothing) {
    EXPECT_FALSE(system->TryQuitView(false));
    // The one entry is the empty view, which must stay. It does not count as a top view either, so
    // TryGetTopViewType reports false.
    EXPECT_EQ(system->ViewStack().size(), 1u);
    ViewType type{};
    EXPECT_FALSE(system->TryGetTopViewType(type));
}

TEST_F(ViewSystemTest, BackIsIgnoredWhileAPopupIsStillShowingAndClosesItOnceShown) {
    Register(ViewType::Home);
    RegisterPopup(ViewType::Settings);
    Enter(ViewType::Home);
    system->EnterView(ViewType::Settings, false);
    // Two frames into the show; the ASSERT makes sure Back is really pressed during the animation.
    Frames(2);
    ASSERT_EQ(Visible(Top()), VisibleElementState::Showing);
    system->EscapeKeyDown();
    EXPECT_EQ(system->ViewCount(), 2u);

    Seconds(0.3);
    system->EscapeKeyDown();
    // No time passes after Back: the popup leaves the stack at once, before its hide has played.
    EXPECT_EQ(Stack(), std::vector<ViewType>{ViewType::Home});
}

TEST_F(ViewSystemTest, BackActsOnlyWhereTheTopViewTakesIt) {
    system->EscapeKeyDown();  // nothing open: nothing happens
    EXPECT_EQ(system->ViewStack().size(), 1u);

    Register(ViewType::Game);  // the table gives the game screen no Back key
    Enter(ViewType::Game);
    system->EscapeKeyDown();
    EXPECT_EQ(Stack(), std::vector<ViewType>{ViewType::Game});

    Register<CountingBackController>(ViewType::Home);
    // The cast is sound only because Home was registered with this controller class just above.
    auto* home = static_cast<CountingBackController*>(Enter(ViewType::Home));
    system->EscapeKeyDown();
    EXPECT_EQ(home->backs, 1);
    // Back reached the top view's own handler and went no further: neither Home nor the game
    // screen under it was closed.
    EXPECT_EQ(Stack(), (std::vector<ViewType>{ViewType::Game, ViewType::Home}));
}

TEST_F(ViewSystemTest, AMissingTemplateDoesNothing) {
    Register(ViewType::Home);
    Enter(ViewType::Home);
    // Starts after Home is open, so the count covers just the two calls below, one line for each.
    Engine::LogCapture log;
    system->EnterView(ViewType::Rate, false);
    system->ChangeView(ViewType::Rate, false);
    // Time for a wrongly started hide or change to show itself. ChangeView must find the template
    // missing before it gives up the current view, or Home would be gone here.
    Seconds(0.3);
    EXPECT_EQ(log.Count("View template missing: Brindle/Prefabs/View/Rate"), 2);
    EXPECT_EQ(Stack(), std::vector<ViewType>{ViewType::Home});
    EXPECT_EQ(system->CurrentViewType(), ViewType::Home);
    EXPECT_EQ(Visible(Top()), VisibleElementState::Shown);
}

// The template is a bare object with no controller, canvas group or animation, so the system has
// to supply the controller itself.
TEST_F(ViewSystemTest, ABareTemplateBecomesAPlainViewWithTheTableSettings) {
    Engine::Templates::Register(ViewPath(ViewType::Pause), [](Engine::GameObject* parent) {
        return Engine::GameObject::Create("Pause", parent);
    });
    system->EnterView(ViewType::Pause, false);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Visible(Top()), VisibleElementState::Shown);  // no animation: at once
    // Nothing in the template says Float; the setting can come only from the table for this view
    // type.
    EXPECT_EQ(Top()->Settings().viewElementType, GameFramework::UI::View::ViewElementType::Float);
    EXPECT_TRUE(system->TryQuitView(false));
    EXPECT_EQ(system->ViewCount(), 0u);
}

TEST_F(ViewSystemTest, TheBackgroundFollowsTheTopViewAndIsNotRebuiltWhenUnchanged) {
    std::map<std::string, int> backgroundBuilds;
    for (const char* name : {"Loading", "Game"}) {
        Engine::Templates::Register(std::string("Brindle/Prefabs/Background/") + name,
                                    [&backgroundBuilds, name](Engine::GameObject* parent) {
                                        ++backgroundBuilds[name];
                                        return MakeFading(std::string("Background") + name, parent);
                                    });
    }
    for (auto type : {ViewType::Loading, ViewType::Home, ViewType::Level}) Register(type);
    Enter(ViewType::Loading);
    ASSERT_NE(background.CurrentBackground(), nullptr);
    // Taken while the loading background is current, so that its destruction can be seen after
    // another has replaced it.
    Engine::Ref<Engine::GameObject> loadingBackground(background.CurrentBackground()->gameObject());
    EXPECT_EQ(loadingBackground->parent(), GameLayerController::BackgroundLayer());

    system->ChangeView(ViewType::Home, false);
    // Home is not waited for, so Level opens while the change from Loading is still under way. Two
    // views have followed Loading by now, yet the Game background must have been built just once.
    Enter(ViewType::Level);
    // One more frame for the replaced background's object to be destroyed.
    Frames(1);
    EXPECT_EQ(background.CurrentBackgroundType(), Brindle::UI::Background::BackgroundType::Game);
    EXPECT_EQ(backgroundBuilds["Loading"], 1);
    EXPECT_EQ(backgroundBuilds["Game"], 1);
    EXPECT_FALSE(loadingBackground);
    EXPECT_EQ(background.CurrentBackground()->VisibleElement()->VisibleState(), VisibleElementState::Shown);
}

}  // namespace
