// The visibility state machine, UI elements, change-guarded adapters, button states and
// aspect-ratio filling.
#include <memory>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Animation/TweenAnimation.h"
#include "GameFramework/Runtime/UI/AlphaElement.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "GameFramework/Runtime/UI/InteractableElement.h"
#include "GameFramework/Runtime/UI/RectTransformAspectRatioFiller.h"
#include "GameFramework/Runtime/UI/UIElementController.h"
#include "GameFramework/Runtime/UI/VisibleElement.h"
#include "ViewsFixture.h"
#include "engine/input/Button.h"

namespace {

using GameFramework::Animation::TweenAnimation;
using GameFramework::UI::ButtonController;
using GameFramework::UI::IVisibleElement;
using GameFramework::UI::VisibleElement;
using GameFramework::UI::VisibleElementState;
using State = VisibleElementState;

// A 0.25 s tween of a plain value towards `end`.
std::shared_ptr<TweenAnimation> ValueAnimation(std::shared_ptr<float> value, float end) {
    // The start is read from the float when the tween is built. The tests give the show and the
    // hide animation the same float, so a hide that cuts into a show at, say, 0.3 goes from 0.3
    // down to 0. The closures own the float through the shared pointer.
    return std::make_shared<TweenAnimation>([value, end] {
        return Engine::Tween::To([value] { return *value; }, [value](float v) { *value = v; }, end, 0.25f);
    });
}

// One row of the state table: the operations run in order and `events` is the full list they must
// raise, with nothing extra allowed. The name becomes the suffix of the test's name.
struct StateCase {
    const char* name;
    std::vector<std::string> ops;  // show, hide, destroy (a "!" for immediate), run
    std::vector<State> events;
};

// Joins the engine fixture with a table row, so that TEST_P has both the clock helpers and
// GetParam.
class VisibleElementTest : public ViewsTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(VisibleElementTest, RaisesTheStatesInOrder) {
    const StateCase& c = GetParam();
    auto value = std::make_shared<float>(0.0f);
    VisibleElement element(ValueAnimation(value, 1), ValueAnimation(value, 0));
    std::vector<State> events;
    element.OnVisibleStateChanged().Add([&](IVisibleElement*, State s) { events.push_back(s); });
    // A string that matches none of the branches is passed over in silence, so a new operation in
    // the table needs its own branch here.
    for (const auto& op : c.ops) {
        if (op == "show") element.Show(false);
        if (op == "show!") element.Show(true);
        if (op == "hide") element.Hide(false);
        if (op == "hide!") element.Hide(true);
        if (op == "destroy") element.Destroy(false);
        if (op == "destroy!") element.Destroy(true);
        // Twice the 0.25 s tween, so whatever is playing ends.
        if (op == "run") Seconds(0.5);
        // Two frames start an animation without ending it, which is how the table interrupts a
        // show or a hide half-way.
        if (op == "frame") Frames(2);
    }
    EXPECT_EQ(events, c.events);
    // back() needs a non-empty list. The last state raised must also be the one the element
    // reports.
    if (!c.events.empty()) {
        EXPECT_EQ(element.VisibleState(), c.events.back());
    }
}

// A plain show or hide stops at Showing or Hiding until the clock runs; the immediate form raises
// the end state in the same call. Destroy is a hide with a mark: in DestructionWaitsForTheNextHide
// the show cuts off the first hide, so Hid and Destroy do not follow, yet the mark stays and the
// later hide ends in Hid, then Destroy. Case names must be unique and made of letters and digits,
// because GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleElementTest,
    ::testing::Values(
        StateCase{"Show", {"show"}, {State::Showing}},
        StateCase{"ShowImmediate", {"show!"}, {State::Showing, State::Shown}},
        StateCase{"Hide", {"hide"}, {State::Hiding}},
        StateCase{"HideImmediate", {"hide!"}, {State::Hiding, State::Hid}},
        StateCase{"Destroy", {"destroy"}, {State::Hiding}},
        StateCase{"DestroyImmediate", {"destroy!"}, {State::Hiding, State::Hid, State::Destroy}},
        StateCase{"ShowEnds", {"show", "run"}, {State::Showing, State::Shown}},
        StateCase{"HideEnds", {"hide", "run"}, {State::Hiding, State::Hid}},
        StateCase{"HideDuringShowNeverShown", {"show", "frame", "hide", "run"}, {State::Showing, State::Hiding, State::Hid}},
        StateCase{"ShowDuringHideNeverHid", {"hide", "frame", "show", "run"}, {State::Hiding, State::Showing, State::Shown}},
        StateCase{"DestructionWaitsForTheNextHide",
                  {"destroy", "frame", "show", "run", "hide", "run"},
                  {State::Hiding, State::Showing, State::Shown, State::Hiding, State::Hid, State::Destroy}},
        StateCase{"SameStateRaisedAgain", {"show", "show"}, {State::Showing, State::Showing}},
        StateCase{"ShowImmediateTwice", {"show!", "show!"}, {State::Showing, State::Shown, State::Showing, State::Shown}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no animation to wait for, even the non-immediate calls reach their end state at once, so
// the clock is not moved. Destroy still passes through Hiding and Hid.
TEST_F(ViewsTest, AnElementWithoutAnimationsChangesAtOnce) {
    VisibleElement element;
    std::vector<State> events;
    element.OnVisibleStateChanged().Add([&](IVisibleElement*, State s) { events.push_back(s); });
    element.Show(false);
    element.Destroy(false);
    EXPECT_EQ(events, (std::vector<State>{State::Showing, State::Shown, State::Hiding, State::Hid, State::Destroy}));
}

// A screen that closes itself as it starts showing (a first-time player is taken straight
// into play): an immediate show must not report Shown afterwards.
TEST_F(ViewsTest, AHideFromAShowingListenerWinsOverTheImmediateShow) {
    auto value = std::make_shared<float>(0.0f);
    VisibleElement element(ValueAnimation(value, 1), ValueAnimation(value, 0));
    std::vector<State> events;
    element.OnVisibleStateChanged().Add([&](IVisibleElement* e, State s) {
        events.push_back(s);
        // Runs inside Show(true), between its Showing and its Shown. The push above comes first so
        // that Showing is logged before the Hiding this call raises.
        if (s == State::Showing) e->Destroy(false);
    });
    element.Show(true);
    // Lets the 0.25 s hide that the listener asked for run out, since Destroy(false) does not end
    // it at once.
    Seconds(0.5);
    EXPECT_EQ(events, (std::vector<State>{State::Showing, State::Hiding, State::Hid, State::Destroy}));
}

// An element whose visible and interactable object is itself (fade on its own group).
GameFramework::UI::UIElementController* MakeElement(const std::string& name) {
    // The false asks for the pop without out-back.
    auto* o = ViewsTest::MakePopping(name, false);
    auto* element = o->AddComponent<GameFramework::UI::UIElementController>();
    element->SetVisibleObject(o);
    element->SetInteractableObject(o);
    element->Initialize();
    return element;
}

TEST_F(ViewsTest, AFreshElementIsHiddenAndTakesNoTouches) {
    auto* element = MakeElement("Panel");
    // Both elements are dereferenced below, so a null one has to end the test here.
    ASSERT_NE(element->VisibleElement(), nullptr);
    ASSERT_NE(element->InteractableElement(), nullptr);
    EXPECT_EQ(element->VisibleElement()->VisibleState(), State::Hid);
    EXPECT_FALSE(element->InteractableElement()->Interactable());
    EXPECT_FALSE(element->RaycastElement()->Raycast());

    // An immediate show needs no frames: both switches must already be on when the call returns.
    element->VisibleElement()->Show(true);
    EXPECT_TRUE(element->InteractableElement()->Interactable());
    EXPECT_TRUE(element->RaycastElement()->Raycast());
}

TEST_F(ViewsTest, TouchesAreBlockedWhileShowingAndTakenOnlyOnceShown) {
    auto* element = MakeElement("Panel");
    auto* visible = element->VisibleElement();
    visible->Show(false);
    // Three frames leave the show unfinished, as the next check confirms.
    Frames(3);
    EXPECT_EQ(visible->VisibleState(), State::Showing);
    // The two switches differ on purpose. With Raycast on, the element catches touches and keeps
    // them from what lies beneath; with Interactable off, it does not act on them.
    EXPECT_TRUE(element->RaycastElement()->Raycast());
    EXPECT_FALSE(element->InteractableElement()->Interactable());

    // A hide that cuts into the show keeps the same pair: touches are still caught and still not
    // acted on. Raycast goes off only when the state is Hid.
    visible->Hide(false);
    EXPECT_FALSE(element->InteractableElement()->Interactable());
    EXPECT_TRUE(element->RaycastElement()->Raycast());
    Seconds(0.5);
    EXPECT_EQ(visible->VisibleState(), State::Hid);
    EXPECT_FALSE(element->RaycastElement()->Raycast());
}

TEST_F(ViewsTest, AShowAfterDestroyKeepsTheObjectUntilTheNextHideEnds) {
    auto* element = MakeElement("Panel");
    // The Ref turns false once the object is destroyed, which a raw pointer could not tell.
    Engine::Ref<Engine::GameObject> object(element->gameObject());
    auto* visible = element->VisibleElement();
    visible->Show(true);
    visible->Destroy(false);
    // Two frames are too few for the hide to end, so the show that follows arrives before the
    // object is destroyed.
    Frames(2);
    visible->Show(false);
    Seconds(0.5);
    // Gives a destruction put off to a later frame the chance to happen, so that finding the
    // object alive means something.
    Frames(2);
    ASSERT_TRUE(object);
    // The show cancelled the hide but not the mark left by Destroy; the next hide to end will
    // remove the object.
    EXPECT_TRUE(visible->ReadyToDestroy());
    visible->Hide(false);
    Seconds(0.5);
    Frames(2);
    EXPECT_FALSE(object);
}

TEST_F(ViewsTest, AdaptersRaiseOnlyOnAChange) {
    auto* o = Engine::GameObject::Create("Group");
    auto* group = o->AddComponent<GameFramework::CanvasGroupController>();
    GameFramework::UI::AlphaElement alpha(group);
    GameFramework::UI::InteractableElement interactable(group);
    std::vector<float> alphas;
    std::vector<bool> switches;
    alpha.OnAlphaChanged().Add([&](auto*, float a) { alphas.push_back(a); });
    interactable.OnInteractableChanged().Add([&](auto*, bool on) { switches.push_back(on); });

    alpha.SetAlpha(1);  // already 1
    alpha.SetAlpha(0.25f);
    alpha.SetAlpha(0.25f);
    interactable.SetInteractable(true);  // already true
    interactable.SetInteractable(false);
    interactable.SetInteractable(false);
    // Three calls to each adapter, one event from each. For alpha: 1 equals the current value,
    // 0.25 is a change, and the second 0.25 equals it again.
    EXPECT_EQ(alphas, std::vector<float>{0.25f});
    EXPECT_EQ(switches, std::vector<bool>{false});
    // The values must have reached the canvas group itself, not just the adapter.
    EXPECT_FLOAT_EQ(group->CanvasGroup()->alpha(), 0.25f);
    EXPECT_FALSE(group->CanvasGroup()->interactable());
}

using BState = ButtonController::ButtonState;

// One row for the button: the pointer and switch calls in order, and the exact list of states they
// must raise.
struct ButtonCase {
    const char* name;
    std::vector<std::string> ops;  // down, up, enter, exit, disable, enable
    std::vector<BState> events;
};

class ButtonStateTest : public ViewsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonStateTest, FollowsThePointer) {
    auto* o = Engine::GameObject::Create("Button");
    o->AddComponent<Engine::Button>();
    auto* controller = o->AddComponent<ButtonController>();
    std::vector<BState> events;
    // Added after the controller is created, so its starting state is not part of the expected
    // lists.
    controller->OnStateChanged().Add([&](ButtonController*, BState s) { events.push_back(s); });
    // The handlers are called directly, without the event system, so no hit test takes part and
    // one default event serves them all.
    Engine::PointerEventData e;
    for (const auto& op : GetParam().ops) {
        if (op == "down") controller->OnPointerDown(e);
        if (op == "up") controller->OnPointerUp(e);
        if (op == "enter") controller->OnPointerEnter(e);
        if (op == "exit") controller->OnPointerExit(e);
        if (op == "disable") controller->SetInteractable(false);
        if (op == "enable") controller->SetInteractable(true);
    }
    EXPECT_EQ(events, GetParam().events);
}

// Going out while held gives Normal and coming back gives Pressed again, without a new down. In
// PointerDownIsRememberedWhileDisabled the down raises nothing, enabling gives Normal, and the
// enter then gives Pressed where HoverOnly gets Highlighted, because the down was kept. A repeated
// state raises nothing, unlike the visibility table above, where showing twice raises Showing
// twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonStateTest,
    ::testing::Values(
        ButtonCase{"DownExitEnterUp", {"down", "exit", "enter", "up"}, {BState::Pressed, BState::Normal, BState::Pressed, BState::Normal}},
        ButtonCase{"HoverOnly", {"enter", "exit"}, {BState::Highlighted, BState::Normal}},
        ButtonCase{"RepeatedDownRaisesOnce", {"down", "down"}, {BState::Pressed}},
        ButtonCase{"DisabledWhilePressedComesBackNormal", {"down", "disable", "enable"}, {BState::Pressed, BState::Disabled, BState::Normal}},
        ButtonCase{"DisabledIgnoresThePointer", {"disable", "down", "up", "enter", "exit"}, {BState::Disabled}},
        ButtonCase{"PointerDownIsRememberedWhileDisabled", {"disable", "down", "enable", "enter"}, {BState::Disabled, BState::Normal, BState::Pressed}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewsTest, AButtonThatDoesNotReactStartsDisabled) {
    auto* o = Engine::GameObject::Create("Button");
    // Switched off before the controller is added, which must take the state over from the button;
    // no frame runs before the check.
    o->AddComponent<Engine::Button>()->SetInteractable(false);
    auto* controller = o->AddComponent<ButtonController>();
    EXPECT_EQ(controller->State(), BState::Disabled);
    EXPECT_FALSE(controller->Interactable());
}

// One row: the child's size, its parent's size and the scale expected on both axes.
struct FillCase {
    GameFramework::UI::RectTransformAspectRatioFiller::FillMode mode;
    Engine::Vec2 size, parent;
    float scale;
};

TEST_F(ViewsTest, AspectRatioFillingScalesWithoutResizing) {
    using Mode = GameFramework::UI::RectTransformAspectRatioFiller::FillMode;
    // The scale comes from the two ratios of parent to child. For 100x50 in 200x200 they are 2 and
    // 4: fitting takes the smaller, 2, and enveloping the larger, 4. For 50x100 in 200x100 they
    // are 4 and 1, so fitting gives 1 and enveloping 4. None leaves the scale at 1.
    const FillCase cases[] = {
        {Mode::FitInParent, {100, 50}, {200, 200}, 2},   {Mode::EnvelopeParent, {100, 50}, {200, 200}, 4},
        {Mode::FitInParent, {50, 100}, {200, 100}, 1},   {Mode::EnvelopeParent, {50, 100}, {200, 100}, 4},
        {Mode::None, {100, 50}, {200, 200}, 1},
    };
    for (const auto& c : cases) {
        auto* parent = Engine::GameObject::Create("Parent");
        parent->transform().Place({0.5f, 0.5f}, c.parent);
        auto* child = Engine::GameObject::Create("Child", parent);
        child->transform().Place({0.5f, 0.5f}, c.size);
        auto* filler = child->AddComponent<GameFramework::UI::RectTransformAspectRatioFiller>();
        filler->SetFillMode(c.mode);
        filler->Fill();
        EXPECT_FLOAT_EQ(child->transform().localScale().x, c.scale) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(child->transform().localScale().y, c.scale);
        // The width stays at its own value, so the filling is done by scale alone.
        EXPECT_FLOAT_EQ(child->transform().width(), c.size.x);
        Engine::GameObject::DestroyImmediate(parent);
    }
}

}  // namespace
