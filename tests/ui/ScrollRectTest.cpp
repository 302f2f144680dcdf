/*
 * Tests scrolling of a content object inside a viewport: dragging, the behaviour past the ends,
 * coasting, normalized positions and real pointer input. Most tests call the drag handlers or set
 * a velocity directly and then step a fixed 60-per-second clock, which makes the expected
 * positions computable. In the vertical setup the content's y offset is the scroll distance, 0 at
 * the top and 2000 at the bottom. The last test goes through the static EventSystem instead and
 * resets it before and after.
 */
#include <cmath>
#include <vector>

#include "engine/input/Button.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Image.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiTestSupport.h"

namespace UiTest {
namespace {

// A 1000 × 1000 viewport in the middle of the canvas with a 1000 × 3000 content hanging
// from its top edge: the content scrolls 2000 units.
class ScrollRectTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        view = Make("View", nullptr, {1000, 1000});
        scroll = view->AddComponent<ScrollRect>();
        content = GameObject::Create("Content", view);
        // Stretched across the view's width and hung by its top edge, so a size delta of {0, 3000}
        // means the view's width and a height of 3000.
        content->transform().SetAnchors({0, 1}, {1, 1});
        content->transform().SetPivot({0.5f, 1});
        content->transform().SetSizeDelta({0, 3000});
        scroll->SetContent(&content->transform());
        scroll->SetHorizontal(false);
    }

    float Y() const { return content->transform().anchoredPosition().y; }

    // Drags by `delta` canvas units in one move, without frames in between.
    void DragBy(Vec2 delta) {
        // With no frame between the moves and the release there is no speed to measure, so a drag
        // within the range stays put: ElasticInside rests at the 700 it was dragged to.
        Vec2 start{540, 960};
        scroll->OnBeginDrag(Pointer(start));
        scroll->OnDrag(Pointer(start + delta));
    }
    // The release is reported at the drag's starting point; the expected positions hold only if
    // the release itself doesn't move the content.
    void Release() { scroll->OnEndDrag(Pointer({540, 960})); }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongEnabledAxesOnly) {
    DragBy({50, 200});
    EXPECT_FLOAT_EQ(Y(), 200);
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition().x, 0);
    EXPECT_TRUE(scroll->isDragging());
    Release();
    EXPECT_FALSE(scroll->isDragging());
}

struct EndCase {
    const char* name;
    ScrollRect::MovementType type;
    float drag;          // pointer movement (up is positive: the content follows)
    float whileDragged;  // content position with the pointer held
    float afterRelease;  // where it rests one second after the release
};

class ScrollEnds : public ScrollRectTest, public ::testing::WithParamInterface<EndCase> {};

// The rubber band: an overshoot of 500 in a 1000 view shows as 1000 × (1 − 1/1.275).
constexpr float kBand500 = 1000 * (1 - 1 / 1.275f);

TEST_P(ScrollEnds, PastTheEnds) {
    const EndCase& c = GetParam();
    scroll->SetMovementType(c.type);
    DragBy({0, c.drag});
    EXPECT_NEAR(Y(), c.whileDragged, 0.01f);
    Release();
    // The whole path is recorded because an overshoot that had settled again within the second
    // would not show in the final position.
    std::vector<float> trace;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        trace.push_back(Y());
    }
    EXPECT_NEAR(Y(), c.afterRelease, 0.01f);
    // An elastic return never overshoots the end it returns to.
    for (float y : trace) {
        if (c.type != ScrollRect::MovementType::Elastic) continue;
        if (c.drag < 0) {
            EXPECT_LE(y, 0.0f);
        } else if (c.drag > 2000) {
            EXPECT_GE(y, 2000.0f);
        }
    }
}

// The same two overshoots, 500 past either end, run through each movement type: elastic gives way
// and springs back, clamped stops at the end at once, unrestricted stays where it was dragged.
INSTANTIATE_TEST_SUITE_P(
    Types, ScrollEnds,
    ::testing::Values(EndCase{"ElasticTop", ScrollRect::MovementType::Elastic, -500, -kBand500, 0},
                      EndCase{"ElasticBottom", ScrollRect::MovementType::Elastic, 2500, 2000 + kBand500, 2000},
                      EndCase{"ElasticInside", ScrollRect::MovementType::Elastic, 700, 700, 700},
                      EndCase{"ClampedTop", ScrollRect::MovementType::Clamped, -500, 0, 0},
                      EndCase{"ClampedBottom", ScrollRect::MovementType::Clamped, 2500, 2000, 2000},
                      EndCase{"UnrestrictedTop", ScrollRect::MovementType::Unrestricted, -500, -500, -500},
                      EndCase{"UnrestrictedBottom", ScrollRect::MovementType::Unrestricted, 2500, 2500, 2500}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollRectTest, ElasticReturnTakesAboutTheElasticityTime) {
    scroll->SetElasticity(0.1f);
    DragBy({0, -500});
    Release();
    Frames(12);  // twice the elasticity: less than a seventh of the way is left
    EXPECT_GT(Y(), -0.15f * kBand500);
    EXPECT_LT(Y(), 0.0f);
    Frames(30);
    EXPECT_NEAR(Y(), 0, 0.001f);
    float settled = Y();
    Frames(5);
    // Exact equality: the spring has to finish and stop, not keep adding tiny steps.
    EXPECT_EQ(Y(), settled);  // at rest, not creeping
    // The content is back at the top, so the same drag gives the same overshoot and only the
    // spring time differs.
    scroll->SetElasticity(0.5f);
    DragBy({0, -500});
    Release();
    Frames(12);  // a softer spring is still far out
    EXPECT_LT(Y(), -0.5f * kBand500);
}

TEST_F(ScrollRectTest, InertiaDeceleratesByTheRatePerSecond) {
    scroll->SetContentPosition({0, 100});
    scroll->SetDecelerationRate(0.135f);
    scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
    scroll->SetVelocity({0, 1000});
    Frames(60);
    EXPECT_NEAR(scroll->velocity().y, 135, 0.5f);
    double expected = 100;
    // Counting from k = 1 means that each frame slows the content first and then moves it. Moving
    // first would end (1000 − 135) / 60, about 14.4 units, further on, far outside the 0.5
    // tolerance.
    for (int k = 1; k <= 60; ++k) expected += 1000 * std::pow(0.135, k / 60.0) / 60.0;
    EXPECT_NEAR(Y(), expected, 0.5);

    // Coasting ends once the speed drops below one unit per second.
    Frames(300);
    EXPECT_EQ(scroll->velocity().y, 0);
    float rest = Y();
    Frames(10);
    EXPECT_EQ(Y(), rest);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsAtRelease) {
    scroll->SetInertia(false);
    scroll->SetContentPosition({0, 500});
    // The velocity is set by hand in place of a real release; with inertia off it must not move
    // the content.
    scroll->SetVelocity({0, 1000});
    Frames(10);
    EXPECT_FLOAT_EQ(Y(), 500);
}

TEST_F(ScrollRectTest, DragVelocityIsMeasuredOnTheFrameClock) {
    Vec2 p{540, 960};
    scroll->OnBeginDrag(Pointer(p));
    for (int i = 0; i < 40; ++i) {
        p.y += 10;  // 10 units per 1/60 s
        // One move before each frame, so every frame sees the same 10 units: 10 × 60 = 600 per
        // second.
        scroll->OnDrag(Pointer(p));
        Frames(1);
    }
    EXPECT_NEAR(scroll->velocity().y, 600, 2);
    Release();
    float atRelease = Y();
    Frames(1);
    // One frame at 600 per second is 10 units; the bound of 9 leaves room for the slowing in that
    // frame.
    EXPECT_GT(Y(), atRelease + 9);  // keeps going on its own
}

TEST_F(ScrollRectTest, StopMovementHaltsCoasting) {
    scroll->SetContentPosition({0, 500});
    scroll->SetVelocity({0, 1000});
    Frames(2);
    scroll->StopMovement();
    float y = Y();
    Frames(5);
    EXPECT_EQ(Y(), y);
    EXPECT_EQ(scroll->velocity().y, 0);
}

// The vertical value runs from 1 at the top to 0 at the bottom: 1 − 1500 / 2000 = 0.25.
TEST_F(ScrollRectTest, NormalizedPositionMapsTheScrollableRange) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 2000);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Y(), 1500);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

// A 400-unit content in a 1000-unit view has nothing to scroll, so an offset of 300 must spring
// back in full.
TEST_F(ScrollRectTest, ShortContentRestsAtItsPivotEdge) {
    content->transform().SetSizeDelta({0, 400});
    scroll->SetContentPosition({0, 300});
    Frames(60);
    EXPECT_NEAR(Y(), 0, 0.01f);  // back to the top, where its pivot is
}

TEST_F(ScrollRectTest, ValueChangedOncePerMovingFrame) {
    std::vector<Vec2> seen;
    scroll->OnValueChanged.Add([&](Vec2 p) { seen.push_back(p); });
    // Idle frames report nothing, not even the starting position.
    Frames(3);
    EXPECT_TRUE(seen.empty());
    scroll->SetContentPosition({0, 1000});
    Frames(3);
    ASSERT_EQ(seen.size(), 1u);
    // 1000 of the 2000 scrollable units is the middle.
    EXPECT_FLOAT_EQ(seen[0].y, 0.5f);
}

TEST_F(ScrollRectTest, HorizontalScrollUsesTheOtherAxis) {
    content->transform().SetAnchors({0, 0}, {0, 1});
    content->transform().SetPivot({0, 0.5f});
    content->transform().SetSizeDelta({4000, 0});
    // The content was just re-anchored to the left edge, so its offset is set again from there.
    content->transform().SetAnchoredPosition({0, 0});
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    DragBy({-600, 300});
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition().x, -600);
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition().y, 0);
    // The scrollable width is 4000 − 1000 = 3000, and 600 / 3000 = 0.2; unlike the vertical value,
    // this one starts at 0.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.2f);
    Release();
}

TEST_F(ScrollRectTest, PointerInputDragsThroughAButtonAndCatchesAFling) {
    EventSystem::Reset();
    view->AddComponent<Image>();
    GameObject* buttonObject = GameObject::Create("Button", content);
    buttonObject->transform().Place({0.5f, 1}, {400, 200}, {0, -500});
    buttonObject->AddComponent<Image>();
    auto* button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    // The view's middle, where the button lies: 500 below the content's top edge.
    Vec2 p{540, 960};
    EventSystem::PointerDown(p);
    for (int i = 0; i < 20; ++i) {
        p.y += 15;
        EventSystem::PointerMove(p);
        Frames(1);
    }
    EventSystem::PointerUp(p);
    EXPECT_EQ(clicks, 0);  // the drag took the press
    float threshold = EventSystem::DragThreshold();
    // The pointer travels 20 × 15 = 300, but the steps needed to reach the drag threshold don't
    // move the content. With a threshold of 20, for example, two steps are lost and the content
    // moves 270.
    EXPECT_NEAR(Y(), 300 - 15 * std::ceil(threshold / 15), 0.01f);
    EXPECT_GT(scroll->velocity().y, 500);

    Frames(2);
    // The button has moved up with the content, but its top edge is still below 1400, so this
    // press lands inside the view and above the button.
    EventSystem::PointerDown({540, 1400});  // a press beside the button stops the coasting
    EXPECT_EQ(scroll->velocity().y, 0);
    EventSystem::PointerUp({540, 1400});
    float y = Y();
    Frames(5);
    EXPECT_EQ(Y(), y);
    EventSystem::Reset();
}

}  // namespace
}  // namespace UiTest
