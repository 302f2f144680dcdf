#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiTestSupport.h"

namespace UiTest {
namespace {

// A 1000-unit tall viewport over a list of 1000 rows, 100 units tall unless a test says
// otherwise; rows come from a pool and every callback is counted.
class RecyclingListTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        view = Make("View", nullptr, {600, 1000});
        pool = Make("Pool", nullptr, {10, 10});
        pool->SetActive(false);
        list = view->AddComponent<RecyclingList>();
        content = GameObject::Create("Content", view);
        list->SetContent(&content->transform());
        list->SetMovementType(ScrollRect::MovementType::Elastic);
        list->SetCallbacks(
            [this](int) {
                ++gets;
                if (!free.empty()) {
                    GameObject* o = free.back();
                    free.pop_back();
                    return o;
                }
                ++created;
                GameObject* o = Make("Row", pool, {600, 100});
                o->AddComponent<LayoutElement>();
                return o;
            },
            [this](GameObject* row) {
                ++returns;
                row->SetParent(pool);
                free.push_back(row);
            },
            [this](GameObject* row, int index) {
                ++provides;
                provided.push_back(index);
                row->SetName("Row" + std::to_string(index));
                if (heightOf) row->GetComponent<LayoutElement>()->SetPreferredHeight(heightOf(index));
            });
        list->SetTotalCount(1000);
    }

    void ResetCounts() {
        gets = returns = provides = 0;
        provided.clear();
    }
    std::vector<int> Present() const {
        std::vector<int> out;
        for (auto& r : list->rows()) out.push_back(r.index);
        return out;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) out.push_back(i);
        return out;
    }
    // Top edge of a row below the viewport's top edge (positive downwards).
    float RowTop(int index) const {
        GameObject* o = list->GetRowObject(index);
        EXPECT_NE(o, nullptr) << "row " << index;
        if (!o) return 0;
        return view->transform().rect().yMax() - view->transform().InverseTransformPoint(o->transform().TransformPoint({0, o->transform().rect().yMax()})).y;
    }
    void ScrollBy(float units) {
        list->SetContentPosition(list->contentPosition() + Vec2{0, units});
        Frames(1);
    }

    GameObject* view = nullptr;
    GameObject* pool = nullptr;
    GameObject* content = nullptr;
    RecyclingList* list = nullptr;
    std::vector<GameObject*> free;
    int created = 0, gets = 0, returns = 0, provides = 0;
    std::vector<int> provided;
    std::function<float(int)> heightOf;
};

TEST_F(RecyclingListTest, RefillCreatesOnlyTheRowsInView) {
    list->RefillCells(0);
    EXPECT_EQ(Present(), Range(0, 9));
    EXPECT_EQ(gets, 10);
    EXPECT_EQ(provides, 10);
    EXPECT_EQ(returns, 0);
    EXPECT_EQ(provided, Range(0, 9));
    EXPECT_FLOAT_EQ(list->contentPosition().y, 0);
    EXPECT_FLOAT_EQ(RowTop(0), 0);
    EXPECT_FLOAT_EQ(RowTop(9), 900);
}

struct ScrollCase {
    const char* name;
    float scroll;             // units scrolled down in one frame after RefillCells(0)
    int first, last;          // rows present afterwards
    int gets, returns;        // callback counts of that frame
};

class RecyclingScroll : public RecyclingListTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(RecyclingScroll, SwapsRowsAtTheEdges) {
    const ScrollCase& c = GetParam();
    list->SetMovementType(ScrollRect::MovementType::Unrestricted);
    list->RefillCells(0);
    ResetCounts();
    ScrollBy(c.scroll);
    EXPECT_EQ(Present(), Range(c.first, c.last));
    EXPECT_EQ(gets, c.gets);
    EXPECT_EQ(provides, c.gets);
    EXPECT_EQ(returns, c.returns);
    // What stays on screen did not move: row k's top is 100 k − scroll below the view's top.
    EXPECT_NEAR(RowTop(c.first), 100 * c.first - c.scroll, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecyclingScroll,
    ::testing::Values(ScrollCase{"WithinARow", 50, 0, 10, 1, 0},
                      ScrollCase{"TwoAndAHalfRows", 250, 2, 12, 3, 2},
                      ScrollCase{"ExactlyOneRow", 100, 1, 10, 1, 1},
                      ScrollCase{"AFullScreen", 1000, 10, 19, 10, 10},
                      ScrollCase{"FarAway", 50000, 500, 509, 10, 10},
                      ScrollCase{"BackAboveTheTop", -150, 0, 8, 0, 1}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(RecyclingListTest, ScrollingThroughAThousandRowsCostsAScreenful) {
    list->RefillCells(0);
    int frames = 0;
    while (list->lastRow() < 999 && frames < 5000) {
        ScrollBy(93);
        ++frames;
        ASSERT_EQ(gets - returns, static_cast<int>(list->rows().size()));
    }
    EXPECT_EQ(list->lastRow(), 999);
    EXPECT_LE(created, 12);
    std::set<int> seen(provided.begin(), provided.end());
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_EQ(provides, gets);
}

TEST_F(RecyclingListTest, RefillFromARowPutsItAtTheTop) {
    list->RefillCells(500);
    EXPECT_EQ(Present(), Range(500, 509));
    EXPECT_FLOAT_EQ(list->contentPosition().y, 0);
    EXPECT_FLOAT_EQ(RowTop(500), 0);
    // The old rows went back first.
    ResetCounts();
    list->RefillCells(10);
    EXPECT_EQ(returns, 10);
    EXPECT_EQ(gets, 10);
    EXPECT_EQ(Present(), Range(10, 19));
}

TEST_F(RecyclingListTest, RefillNearTheEndLeavesNoSpaceBelowTheLastRow) {
    list->RefillCells(995);
    EXPECT_EQ(Present(), Range(990, 999));
    EXPECT_NEAR(RowTop(999), 900, 0.01f);
    Frames(30);  // already at rest: nothing springs
    EXPECT_NEAR(RowTop(999), 900, 0.01f);
}

TEST_F(RecyclingListTest, ShortListRestsAtTheTop) {
    list->SetTotalCount(3);
    list->RefillCells(2);
    EXPECT_EQ(Present(), Range(0, 2));
    EXPECT_FLOAT_EQ(RowTop(0), 0);
}

TEST_F(RecyclingListTest, RefreshProvidesEveryPresentRowAgain) {
    list->RefillCells(40);
    ResetCounts();
    list->RefreshCells();
    EXPECT_EQ(provided, Range(40, 49));
    EXPECT_EQ(gets, 0);
    EXPECT_EQ(returns, 0);
}

TEST_F(RecyclingListTest, UpdateFillsOnlyTheRowsThatComeIn) {
    // As a scripted move does: the owner moves the content and the list catches up at once,
    // leaving the rows that stay (and whatever they are animating) alone.
    list->SetMovementType(ScrollRect::MovementType::Unrestricted);
    list->RefillCells(0);
    ResetCounts();
    list->SetContentPosition(list->contentPosition() + Vec2{0, 250});
    list->UpdateCells();
    EXPECT_EQ(Present(), Range(2, 12));
    EXPECT_EQ(provided, Range(10, 12));
    EXPECT_EQ(returns, 2);
    EXPECT_NEAR(RowTop(2), -50, 0.01f);
}

TEST_F(RecyclingListTest, ClearReturnsEverythingAndNothingFillsIn) {
    list->RefillCells(0);
    ResetCounts();
    list->ClearCells();
    EXPECT_EQ(returns, 10);
    EXPECT_TRUE(list->rows().empty());
    Frames(5);
    EXPECT_EQ(gets, 0);
    EXPECT_EQ(content->childCount(), 0u);
}

TEST_F(RecyclingListTest, ShrinkingTheCountReturnsRowsPastIt) {
    list->RefillCells(0);
    ResetCounts();
    list->SetTotalCount(4);
    EXPECT_EQ(Present(), Range(0, 3));
    EXPECT_EQ(returns, 6);
}

TEST_F(RecyclingListTest, RowsOfDifferentAndChangingHeights) {
    list->contentLayout()->SetChildControlHeight(true);
    heightOf = [](int index) { return index % 2 == 0 ? 100.0f : 300.0f; };
    list->RefillCells(0);
    // 100, 300, 100, 300, 100, 300: the sixth row starts at 900.
    EXPECT_EQ(Present(), Range(0, 5));
    EXPECT_FLOAT_EQ(RowTop(5), 900);

    // The first row grows (an expanding row): rows below move down and leave the view.
    ResetCounts();
    list->GetRowObject(0)->GetComponent<LayoutElement>()->SetPreferredHeight(650);
    Frames(1);
    EXPECT_EQ(Present(), Range(0, 2));
    EXPECT_EQ(returns, 3);
    EXPECT_FLOAT_EQ(RowTop(2), 950);
}

TEST_F(RecyclingListTest, SpacingAndPaddingCountInWhatIsInView) {
    list->contentLayout()->SetSpacing(20);
    list->contentLayout()->SetPadding({0, 0, 50, 0});
    list->RefillCells(0);
    EXPECT_EQ(Present(), Range(0, 7));  // row 8 would start at 50 + 8 × 120 = 1010
    EXPECT_FLOAT_EQ(RowTop(7), 890);
}

TEST_F(RecyclingListTest, ElasticEndsAreTheFirstAndLastRows) {
    list->RefillCells(0);
    list->OnBeginDrag(Pointer({540, 960}));
    list->OnDrag(Pointer({540, 760}));  // pulled down past the top
    EXPECT_LT(list->contentPosition().y, 0);
    list->OnEndDrag(Pointer({540, 760}));
    Frames(60);
    EXPECT_NEAR(RowTop(0), 0, 0.01f);
    EXPECT_EQ(list->firstRow(), 0);

    // Mid-list there is no end: a fling coasts and rows follow.
    list->SetVelocity({0, 5000});
    Frames(30);
    EXPECT_GT(list->firstRow(), 10);
    list->StopMovement();

    list->RefillCells(990);
    list->OnBeginDrag(Pointer({540, 960}));
    list->OnDrag(Pointer({540, 1260}));  // pushed up past the end
    list->OnEndDrag(Pointer({540, 1260}));
    Frames(60);
    EXPECT_NEAR(RowTop(999), 900, 0.01f);
}

TEST_F(RecyclingListTest, FlingIsDeterministicOnTheFixedClock) {
    auto run = [this] {
        list->RefillCells(0);
        list->SetVelocity({0, 4000});
        Frames(90);
        return std::pair{list->firstRow(), list->contentPosition().y};
    };
    auto a = run();
    auto b = run();
    EXPECT_EQ(a, b);
    EXPECT_GT(a.first, 0);
}

TEST_F(RecyclingListTest, DragFollowsThePointerWhileRowsAppearAbove) {
    list->RefillCells(50);
    Vec2 p{540, 960};
    list->OnBeginDrag(Pointer(p));
    for (int i = 1; i <= 12; ++i) {
        p.y -= 40;  // pull the content down: rows 49, 48, ... come in above
        list->OnDrag(Pointer(p));
        Frames(1);
        EXPECT_NEAR(RowTop(50), 40.0f * static_cast<float>(i), 0.01f) << "step " << i;
    }
    list->OnEndDrag(Pointer(p));
    EXPECT_EQ(list->firstRow(), 45);
}

TEST_F(RecyclingListTest, OffsetsCountedFromTheFirstPresentRowReachTheirTarget) {
    // The way a chapter map scrolls to a chapter: offset = (spacing + row height) ×
    // (target − first present row) − content position, added to the content position.
    list->contentLayout()->SetSpacing(24);
    list->contentLayout()->SetPadding({0, 0, 30, 30});
    list->SetMovementType(ScrollRect::MovementType::Unrestricted);
    list->RefillCells(30);
    for (int target : {35, 41, 38, 90, 12}) {
        float offset = (24 + 100) * static_cast<float>(target - list->firstRow()) - list->contentPosition().y;
        float moved = 0;
        // In steps, as an animated move does, refreshing the list after each.
        for (int step = 1; step <= 10; ++step) {
            float v = offset * static_cast<float>(step) / 10;
            list->SetContentPosition(list->contentPosition() + Vec2{0, v - moved});
            moved = v;
            list->RefreshCells();
            Frames(1);
        }
        EXPECT_NEAR(RowTop(target), 30, 0.01f) << "target " << target;
    }
}

TEST_F(RecyclingListTest, RowsWithoutHeightDoNotFillTheWholeList) {
    // Heights controlled by the content, but the rows ask for none.
    list->contentLayout()->SetChildControlHeight(true);
    LogCapture log;
    list->RefillCells(0);
    EXPECT_LE(created, 2);
    EXPECT_TRUE(log.Contains("has no height"));
}

}  // namespace
}  // namespace UiTest
