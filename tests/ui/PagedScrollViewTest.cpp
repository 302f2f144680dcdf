/*
 * Drives a view of four 800-wide pages through drags, scripted page calls and page-count changes,
 * and checks where it comes to rest. The fixture's Drag helper sends one pointer move per frame,
 * so its arguments set both the distance and the speed of a gesture. Tests then read the content's
 * x offset, which is minus 800 per page at rest, and the list of page changes reported since the
 * scene was built.
 */
#include <string>
#include <vector>

#include "engine/ui/PagedScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiTestSupport.h"

namespace UiTest {
namespace {

// An 800 × 600 viewport over four pages.
class PagedScrollViewTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        view = Make("View", nullptr, {800, 600});
        paged = view->AddComponent<PagedScrollView>();
        content = GameObject::Create("Content", view);
        // Pinned to the view's left edge with a left pivot, the content has x offset 0 on page 0,
        // −800 on page 1 and so on.
        content->transform().SetAnchors({0, 0}, {0, 1});
        content->transform().SetPivot({0, 0.5f});
        content->transform().SetSizeDelta({100, 0});
        // Pages start at 10 × 10, so the 800 × 600 found by the layout test can only come from the
        // view arranging them.
        for (int i = 0; i < 4; ++i) pages.push_back(Make(("Page" + std::to_string(i)).c_str(), content, {10, 10}));
        paged->SetContent(&content->transform());
        paged->OnPageChanged.Add([this](int p) { changes.push_back(p); });
        Frames(1);
    }

    float X() const { return content->transform().anchoredPosition().x; }

    // Drags `perFrame` units (positive: to the right) every frame for `frames` frames.
    void Drag(float perFrame, int frames) {
        Vec2 p{540, 960};
        paged->OnBeginDrag(Pointer(p));
        for (int i = 0; i < frames; ++i) {
            p.x += perFrame;
            paged->OnDrag(Pointer(p));
            Frames(1);
        }
        paged->OnEndDrag(Pointer(p));
    }

    GameObject* view = nullptr;
    GameObject* content = nullptr;
    PagedScrollView* paged = nullptr;
    std::vector<GameObject*> pages;
    std::vector<int> changes;
};

TEST_F(PagedScrollViewTest, LaysPagesSideBySide) {
    EXPECT_EQ(paged->pageCount(), 4);
    EXPECT_FLOAT_EQ(content->transform().width(), 3200);
    for (int i = 0; i < 4; ++i) {
        Box b = BoxInParent(pages[static_cast<std::size_t>(i)]);
        EXPECT_FLOAT_EQ(b.left, 800.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(b.width, 800);
        EXPECT_FLOAT_EQ(b.height, 600);
    }
    paged->SetPageSpacing(40);
    paged->SetPageWidth(700);
    paged->ArrangePages();
    EXPECT_FLOAT_EQ(BoxInParent(pages[2]).left, 1480);
    EXPECT_FLOAT_EQ(content->transform().width(), 4 * 740 - 40);
    // A narrower page rests centred in the view.
    paged->ScrollToPage(2, false);
    // Page 2 has its centre at 1480 + 350 = 1830 and the view has its own at 400, so the content
    // moves to 400 − 1830 = −1430.
    EXPECT_FLOAT_EQ(X(), 400 - 1480 - 350);
}

struct SnapCase {
    const char* name;
    // Canvas units per frame, negative to the left; at 60 frames a second −2 means 120 units/s.
    float perFrame;
    int frames;
    int page;  // where it comes to rest
};

class PagedSnap : public PagedScrollViewTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PagedSnap, RestsOnAPage) {
    const SnapCase& c = GetParam();
    Drag(c.perFrame, c.frames);
    Frames(20);  // longer than the snap
    EXPECT_EQ(paged->currentPage(), c.page);
    EXPECT_NEAR(X(), -800.0f * static_cast<float>(c.page), 0.001f);
    EXPECT_FALSE(paged->isSnapping());
    // A drag across several pages reports just the final one: the 1300-unit case expects {2}, not
    // {1, 2}.
    if (c.page == 0) EXPECT_TRUE(changes.empty());
    else EXPECT_EQ(changes, std::vector<int>{c.page});
}

// Slow drags go to the nearest page: 300 / 800 = 0.375 falls back to 0 and 500 / 800 = 0.625 goes
// on to 1. A quick 120 units is only 0.15 of a page and still turns to 1, but a quick 1500 units
// (1.875) rests on 2, its nearest, and not on 3.
INSTANTIATE_TEST_SUITE_P(
    Drags, PagedSnap,
    ::testing::Values(SnapCase{"SlowAndShortReturns", -2, 150, 0},        // 300 units at 120/s
                      SnapCase{"SlowPastHalfTurns", -2, 250, 1},         // 500 units at 120/s
                      SnapCase{"QuickFlickTurns", -40, 3, 1},            // 120 units, fast
                      SnapCase{"FlickAtTheFirstPageStays", 40, 3, 0},    // nothing to the left
                      SnapCase{"LongDragNearestOfMany", -10, 130, 2},    // 1300 units
                      SnapCase{"FlickDoesNotSkipPastNearest", -60, 25, 2}),  // 1500 units, fast
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

TEST_F(PagedScrollViewTest, SnapTakesTheSnapDurationOnTheFixedClock) {
    paged->ScrollToPage(1, true);
    EXPECT_EQ(changes, std::vector<int>{1});  // decided at once
    Frames(7);
    EXPECT_TRUE(paged->isSnapping());
    EXPECT_LT(X(), -400);  // ease out: past halfway before half the time
    EXPECT_GT(X(), -800);
    Frames(8);  // 15 frames = 0.25 s
    EXPECT_FALSE(paged->isSnapping());
    EXPECT_FLOAT_EQ(X(), -800);
}

TEST_F(PagedScrollViewTest, ScrollToPageClampsAndReportsChangesOnly) {
    paged->ScrollToPage(3, false);
    EXPECT_FLOAT_EQ(X(), -2400);
    // Neither this call nor the clamped ScrollToPage(10) leaves page 3, so the list gets no second
    // 3.
    paged->NextPage(false);  // already the last
    paged->ScrollToPage(10, false);
    paged->PreviousPage(false);
    EXPECT_FLOAT_EQ(X(), -1600);
    EXPECT_EQ(changes, (std::vector<int>{3, 2}));
}

TEST_F(PagedScrollViewTest, FewerPagesMoveTheCurrentPageIn) {
    paged->ScrollToPage(3, false);
    // With two pages left, page 3 becomes page 1, the last one, and this is reported as a change
    // although nothing scrolled there.
    paged->SetPageCount(2);
    EXPECT_EQ(paged->currentPage(), 1);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), -800);
    EXPECT_FLOAT_EQ(content->transform().width(), 1600);
    EXPECT_EQ(changes, (std::vector<int>{3, 1}));
}

TEST_F(PagedScrollViewTest, PullingPastTheFirstPageResists) {
    Vec2 p{540, 960};
    paged->OnBeginDrag(Pointer(p));
    // No frame runs before the checks, so the resistance has to show in OnDrag itself.
    paged->OnDrag(Pointer(p + Vec2{300, 0}));
    EXPECT_GT(X(), 0);
    EXPECT_LT(X(), 300);
    paged->OnEndDrag(Pointer(p));
    Frames(20);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(PagedScrollViewTest, StopMovementEndsASnapWhereItIs) {
    paged->ScrollToPage(2, true);
    Frames(5);
    paged->StopMovement();
    float x = X();
    Frames(5);
    EXPECT_EQ(X(), x);
}

TEST_F(PagedScrollViewTest, SidewaysDragsOnAVerticalCardTurnThePages) {
    // Page 0 holds a vertical scroller with a tall card.
    auto* card = pages[0]->AddComponent<ScrollRect>();
    card->SetHorizontal(false);
    GameObject* cardContent = GameObject::Create("CardContent", pages[0]);
    cardContent->transform().SetAnchors({0, 1}, {1, 1});
    cardContent->transform().SetPivot({0.5f, 1});
    cardContent->transform().SetSizeDelta({0, 2000});
    card->SetContent(&cardContent->transform());

    // Events go to the card alone, so a page can turn only if the card hands the gesture on. The
    // event is moved one step before OnBeginDrag, so the drag begins with the pointer already off
    // its starting point.
    auto drag = [&](Vec2 step, int frames) {
        PointerEventData e = Pointer({540, 960});
        Vec2 p = e.position;
        for (int i = 0; i < frames; ++i) {
            p += step;
            e.position = p;
            if (i == 0) card->OnBeginDrag(e);
            card->OnDrag(e);
            Frames(1);
        }
        card->OnEndDrag(e);
    };
    drag({0, 10}, 20);  // up: the card scrolls, the pages stay
    EXPECT_GT(cardContent->transform().anchoredPosition().y, 150);
    EXPECT_EQ(paged->currentPage(), 0);
    EXPECT_FLOAT_EQ(X(), 0);
    card->StopMovement();  // as the next press would
    // Read after the stop, because leftover coasting would move the card and break the exact
    // comparison below.
    float cardY = cardContent->transform().anchoredPosition().y;

    drag({-30, 2}, 20);  // mostly left: the pages turn, the card stays
    Frames(20);
    EXPECT_EQ(paged->currentPage(), 1);
    EXPECT_EQ(cardContent->transform().anchoredPosition().y, cardY);
}

}  // namespace
}  // namespace UiTest
