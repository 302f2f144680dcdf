// Pointer input: hit-testing through groups and masks, event delivery, buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/input/EventSystem.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Mask.h"
#include "tests/support/EngineReset.h"

using namespace Engine;

namespace {

// Records every pointer event it gets, as "down", "up", "click", ...
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
public:
    // Kept in order of delivery, so comparing the whole list also catches extra or misplaced
    // events.
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { events.push_back("exit"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
};

// Logs the drag events in order and adds up the movement they report, so a test can compare the
// sum with the distance the pointer travelled.
class Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> events;
    Vec2 moved;
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData& e) override {
        events.push_back("drag");
        moved += e.delta;
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};

// The scene and the event system are static state shared by all tests, hence the reset on both
// sides of each one. Tests place boxes and call EventSystem with canvas points directly, without a
// driver or frames.
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }

    // A box centred at canvas (540 + pos.x, 960 + pos.y).
    static GameObject* Box(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* o = GameObject::Create(name, parent);
        o->transform().Place({0.5f, 0.5f}, size, pos);
        // The picture is what Raycast finds; it is a raycast target unless a test turns that off.
        o->AddComponent<Image>();
        return o;
    }
    // The counter is captured by reference and must outlive the button's last event. With no
    // parent the button covers x 440 to 640 and y 910 to 1010, so kCentre hits it.
    static Button* MakeButton(const char* name, int& clicks, GameObject* parent = nullptr) {
        auto* b = Box(name, parent, {}, {200, 100})->AddComponent<Button>();
        b->onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    // No move comes first, so the press itself has to find what lies under the pointer.
    static void Tap(Vec2 p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    static constexpr Vec2 kCentre{540, 960};
};

}  // namespace

// Each case builds a button, perhaps covers it, asks what lies at the centre and then taps there.
// Hit and click are checked apart because they can differ: in the last case the button is hit but
// does not click.
TEST_F(EventSystemTest, HitTestingThroughGroups) {
    struct Case {
        const char* what;
        bool overlay;             // a full-screen picture above the button
        bool overlayBlocks;       // its group receives touches
        bool overlayTarget;       // its picture is a raycast target
        bool buttonInteractable;  // the button's own group accepts input
        bool clicks;
        const char* hit;
    } cases[] = {
        {"free button", false, true, true, true, true, "Button"},
        {"covered", true, true, true, true, false, "Overlay"},
        {"cover lets touches through", true, false, true, true, true, "Button"},
        {"cover is no target", true, true, false, true, true, "Button"},
        {"group refuses input", false, true, true, false, false, "Button"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's objects and the pointer state, which could still refer to
        // them.
        Scene::Clear();
        EventSystem::Reset();
        int clicks = 0;
        Button* button = MakeButton("Button", clicks);
        if (!c.buttonInteractable) button->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
        if (c.overlay) {
            // Made after the button, so it is a later sibling and lies above it.
            auto* overlay = Box("Overlay", nullptr, {}, {1080, 1920});
            // Either switch alone opens the cover: the third case turns off the group's blocking,
            // the fourth the picture's own target flag.
            overlay->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.overlayBlocks);
            overlay->GetComponent<Image>()->SetRaycastTarget(c.overlayTarget);
        }
        GameObject* hit = EventSystem::Raycast(kCentre);
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->name(), c.hit) << c.what;
        Tap(kCentre);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
    }
}

TEST_F(EventSystemTest, NonInteractableButtonStillDrawsAndStillStopsTouches) {
    int behindClicks = 0, clicks = 0;
    // Made first and of the same size, so Front covers it completely.
    MakeButton("Behind", behindClicks);
    Button* front = MakeButton("Front", clicks);
    front->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    // A touch that passed through the disabled button would have counted here.
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(front->state(), Button::State::Disabled);
    DrawList list;
    list.Build();
    // One picture for each button: the disabled one is still drawn.
    EXPECT_EQ(list.graphicCount, 2u);

    // Groups combine down the tree: an outer group that refuses input disables the button.
    Scene::Clear();
    auto* panel = Box("Panel", nullptr, {}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* inner = MakeButton("Inner", clicks, panel);
    group->SetInteractable(false);
    // Inner has no group of its own yet, so the refusal comes from Panel alone.
    EXPECT_FALSE(inner->IsInteractable());
    // A new group accepts input by default, and ignoring its parents ends the combination there,
    // so Panel's refusal no longer counts.
    inner->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_TRUE(inner->IsInteractable());
}

TEST_F(EventSystemTest, MasksStopTouchesOutsideThem) {
    auto* viewport = Box("Viewport", nullptr, {}, {200, 200});
    viewport->AddComponent<Mask>();
    // Taken out of hit-testing so that the answers below can only be the row or nothing.
    viewport->GetComponent<Image>()->SetRaycastTarget(false);
    auto* row = Box("Row", viewport, {0, 80}, {200, 100});  // 990..1090, the mask ends at 1060
    // 1075 is inside the row but 15 past the mask's edge; 1050 is inside both.
    EXPECT_EQ(EventSystem::Raycast({540, 1075}), nullptr);
    EXPECT_EQ(EventSystem::Raycast({540, 1050}), row);
}

TEST_F(EventSystemTest, TopmostInDrawOrderWinsAndRotationCounts) {
    auto* a = Box("A", nullptr, {}, {200, 200});
    // Same place and size as A, so only the sibling order can decide between them.
    auto* b = Box("B", nullptr, {}, {200, 200});
    EXPECT_EQ(EventSystem::Raycast(kCentre), b);
    // The first sibling is drawn first and so lies beneath the others.
    b->SetAsFirstSibling();
    EXPECT_EQ(EventSystem::Raycast(kCentre), a);
    a->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast(kCentre), b);
    // A thin bar turned upright.
    auto* bar = Box("Bar", nullptr, {}, {400, 20});
    // Upright, the bar covers x 530 to 550 and y 760 to 1160. Point (540, 1110) hits it only
    // because of the rotation, and (690, 960) would hit it only without.
    bar->transform().SetRotation(90);
    b->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({540, 960 + 150}), bar);
    EXPECT_EQ(EventSystem::Raycast({540 + 150, 960}), nullptr);
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject) {
    auto* a = Box("A", nullptr, {-300, 0}, {200, 200});
    auto* ra = a->AddComponent<Recorder>();
    auto* b = Box("B", nullptr, {300, 0}, {200, 200});
    auto* rb = b->AddComponent<Recorder>();
    EventSystem::PointerDown({240, 960});
    EventSystem::PointerMove({840, 960});
    EventSystem::PointerUp({840, 960});
    // A keeps the press, so the release is delivered to it even though the pointer is over B; with
    // the release elsewhere there is no click. B sees only the pointer arriving.
    EXPECT_EQ(ra->events, (std::vector<std::string>{"enter", "down", "exit", "up"}));
    EXPECT_EQ(rb->events, (std::vector<std::string>{"enter"}));

    // A child without handlers passes the events to its parent.
    auto* label = Box("Label", a, {}, {50, 50});
    ra->events.clear();
    // The last pointer ended over B. Cancelling forgets that, so the next press begins with a
    // fresh enter on A.
    EventSystem::PointerCancel();
    EventSystem::PointerDown({240, 960});
    EventSystem::PointerUp({240, 960});
    EXPECT_EQ(ra->events, (std::vector<std::string>{"enter", "down", "up", "click"}));
    // The clicked object is the one that handled the click, not the Label that was hit.
    EXPECT_EQ(EventSystem::LastClickedObject(), a);
    (void)label;
}

TEST_F(EventSystemTest, DragStartsAfterTheThresholdAndTakesThePressAway) {
    auto* list = Box("List", nullptr, {}, {600, 600});
    // The list handles drags and its child, the row, handles presses, so one gesture can be
    // claimed by either.
    auto* drag = list->AddComponent<Dragger>();
    int clicks = 0;
    Button* row = MakeButton("Row", clicks, list);

    // Below the threshold it is still a tap.
    EventSystem::PointerDown(kCentre);
    // One unit short of the threshold, and released at the same point.
    EventSystem::PointerMove(kCentre + Vec2{0, EventSystem::kDefaultDragThreshold - 1});
    EventSystem::PointerUp(kCentre + Vec2{0, EventSystem::kDefaultDragThreshold - 1});
    EXPECT_TRUE(drag->events.empty());
    EXPECT_EQ(clicks, 1);

    // Beyond it the list drags and the row lets go without clicking.
    EventSystem::PointerDown(kCentre);
    EXPECT_EQ(row->state(), Button::State::Pressed);
    // This one move crosses the threshold and produces both the begin and the first drag; the move
    // to 40 gives the second.
    EventSystem::PointerMove(kCentre + Vec2{0, 30});
    // The row loses its press as soon as the drag begins. The release at 40 is still over the row,
    // which reaches 50 from its centre, so its position is not what prevents the click.
    EXPECT_FALSE(row->isPointerDown());
    EventSystem::PointerMove(kCentre + Vec2{0, 40});
    EventSystem::PointerUp(kCentre + Vec2{0, 40});
    EXPECT_EQ(drag->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The two drags report 30 and 10, so the distance covered before the threshold is not lost.
    EXPECT_NEAR(drag->moved.y, 40, 1e-4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonStatesFollowThePointer) {
    int clicks = 0;
    Button* b = MakeButton("Button", clicks);
    int downs = 0;
    b->onPointerDown.Add([&](const PointerEventData&) { ++downs; });
    EXPECT_EQ(b->state(), Button::State::Normal);
    EventSystem::PointerMove(kCentre);
    EXPECT_EQ(b->state(), Button::State::Highlighted);
    EventSystem::PointerDown(kCentre);
    EXPECT_EQ(b->state(), Button::State::Pressed);
    EventSystem::PointerUp(kCentre);
    // The pointer is still over the button after the release, so it goes back to Highlighted; the
    // cancel below is what ends the hover.
    EXPECT_EQ(b->state(), Button::State::Highlighted);
    EventSystem::PointerCancel();
    EXPECT_EQ(b->state(), Button::State::Normal);
    b->SetInteractable(false);
    EXPECT_EQ(b->state(), Button::State::Disabled);
    Tap(kCentre);
    // Both counts come from the earlier press; the tap on the disabled button adds to neither.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(EventSystemTest, HandlersMayDestroyObjectsDuringDelivery) {
    int clicks = 0;
    Button* b = MakeButton("Button", clicks);
    GameObject* o = b->gameObject();
    // The handler destroys the very button whose event is being delivered. The object is captured
    // by value, and b must not be used after the press.
    b->onPointerDown.Add([o](const PointerEventData&) { GameObject::DestroyImmediate(o); });
    EventSystem::PointerDown(kCentre);
    EventSystem::PointerUp(kCentre);
    EXPECT_EQ(clicks, 0);
    // The destroyed object is no longer remembered as pressed, so the release has nothing to
    // click.
    EXPECT_EQ(EventSystem::PressedObject(), nullptr);
}
