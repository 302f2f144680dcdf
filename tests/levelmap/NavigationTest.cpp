// The navigation strip of the level map and how it is linked with the chapter list: tabs per
// level count, picking and flinging tabs, following the list.
#include "LevelMapFixture.h"

namespace LevelMapTesting {
namespace {

constexpr float kStripY = 1920 - 250;  // the strip's middle on the canvas

// ---- Tabs for a level count.

struct CountCase {
    const char* name;
    int levels;
    int current;
    int chapters;
    int tabs;
    const char* firstTab;
    const char* lastTab;  // ends at the map's last level
    int currentTab;
};

class TabCount : public LevelMapTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TabCount, OneTabPerHundredLevelsOfWholeChapters) {
    const CountCase& c = GetParam();
    ASSERT_NE(Open(0, 0), nullptr);
    const int chapters = LevelViewController::ChapterCount(c.levels);
    EXPECT_EQ(chapters, c.chapters);
    Strip().InitData(chapters, c.current, c.current);
    Chapters().InitData(chapters, c.current, c.current);
    Settle();
    EXPECT_EQ(Strip().TabCount(), c.tabs);
    ASSERT_NE(Strip().GetNavigationItem(c.tabs - 1), nullptr);
    EXPECT_EQ(Strip().GetNavigationItem(0)->Text()->text(), c.firstTab);
    EXPECT_EQ(Strip().GetNavigationItem(c.tabs - 1)->Text()->text(), c.lastTab);
    EXPECT_EQ(Strip().GetNavigationItem(c.tabs), nullptr);
    EXPECT_EQ(Strip().CurrentItemIndex(), c.currentTab);
    EXPECT_FLOAT_EQ(Strip().ContentX(), -350.0f * static_cast<float>(c.currentTab));
    EXPECT_EQ(static_cast<int>(Chapters().ChapterItemDatas().size()), c.chapters);
    EXPECT_EQ(Chapters().ScrollRect()->totalCount(), c.chapters);
    if (c.chapters > 0) {
        // The last row is the last whole chapter.
        ASSERT_TRUE(driver_->RunUntil(
            [] {
                auto* list = Chapters().ScrollRect();
                list->SetContentPosition(list->contentPosition() + Engine::Vec2{0, 400});
                return Row(static_cast<int>(Chapters().ChapterItemDatas().size()) - 1) != nullptr;
            },
            20));
        Settle();
        EXPECT_EQ(Row(c.chapters - 1)->TextLevel()->text(),
                  std::to_string(4 * c.chapters - 3) + "-" + std::to_string(4 * c.chapters));
    } else {
        EXPECT_TRUE(Chapters().ChapterItems().empty());
    }
    // Tapping every tab there is keeps the strip on one.
    for (int k = c.tabs - 1; k >= 0; --k) {
        auto* tab = Strip().GetNavigationItem(k);
        ASSERT_NE(tab, nullptr);
        Strip().ToCurrent(k);
        Settle();
        EXPECT_EQ(Strip().CurrentItemIndex(), k);
        EXPECT_FLOAT_EQ(Strip().ContentX(), -350.0f * static_cast<float>(k));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabCount,
    ::testing::Values(CountCase{"Ten", 10, 0, 2, 1, "1-8", "1-8", 0},
                      CountCase{"FourHundred", 400, 250, 100, 4, "1-100", "301-400", 2},
                      // The 401st level forms no chapter, so it adds no tab.
                      CountCase{"FourHundredAndOne", 401, 0, 100, 4, "1-100", "301-400", 0},
                      // A current level past the map shows the last tab, nothing expanded.
                      CountCase{"CurrentPastTheChapters", 401, 400, 100, 4, "1-100", "301-400", 3},
                      // A map without chapters still names its one tab's hundred.
                      CountCase{"None", 0, 0, 0, 1, "1-100", "1-100", 0},
                      CountCase{"One", 1, 0, 0, 1, "1-100", "1-100", 0},
                      CountCase{"Seven", 7, 5, 1, 1, "1-4", "1-4", 0},
                      CountCase{"Full", 1024, 1023, 256, 11, "1-100", "1001-1024", 10}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// ---- A picked tab moves the list.

struct PickCase {
    const char* name;
    int from;        // current level when the map opens
    int tab;         // tapped
    int firstChapter;  // at the top afterwards (-1: the list's end is at the bottom)
};

class TabPick : public LevelMapTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(TabPick, MovesTheListToTheTabsFirstChapter) {
    const PickCase& c = GetParam();
    ASSERT_NE(Open(1023, c.from), nullptr);
    const int start = Strip().CurrentItemIndex();
    // The neighbour in view is tapped; farther tabs are picked as a tap would pick them.
    if (std::abs(c.tab - start) == 1) ASSERT_TRUE(TapTab(c.tab));
    else Strip().ToCurrent(c.tab);
    Settle();
    EXPECT_EQ(Strip().CurrentItemIndex(), c.tab);
    EXPECT_FLOAT_EQ(Strip().ContentX(), -350.0f * static_cast<float>(c.tab));
    if (c.firstChapter >= 0) {
        EXPECT_EQ(FirstVisibleChapter(), c.firstChapter);
        EXPECT_NEAR(RowTop(c.firstChapter), TopPadding(), 0.5f);
    } else {
        EXPECT_NEAR(RowBottom(255), ListHeight() - BottomPadding(), 0.5f);
    }
    EXPECT_TRUE(Map()->IsInteractableAreaOn());
    Frames(30);
    EXPECT_EQ(Strip().CurrentItemIndex(), c.tab);  // the strip does not wander off
}

INSTANTIATE_TEST_SUITE_P(Cases, TabPick,
                         ::testing::Values(PickCase{"NextTab", 0, 1, 25}, PickCase{"FarTab", 0, 4, 100},
                                           PickCase{"BackToTheFirst", 600, 0, 0},
                                           PickCase{"PastTheExpandedChapter", 0, 7, 175},
                                           PickCase{"BeforeTheExpandedChapter", 1000, 3, 75},
                                           PickCase{"TheLastTab", 0, 10, -1}),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

// ---- The strip follows the list.

struct FollowCase {
    const char* name;
    int chapter;  // the list is moved to it
    int tab;      // of the highest chapter then in view
};

class Follow : public LevelMapTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(Follow, TheStripShowsTheTabOfTheChaptersInView) {
    const FollowCase& c = GetParam();
    ASSERT_NE(Open(1023, 1023), nullptr);
    Chapters().CollapseChapterItem(255);
    Settle();
    Chapters().MoveToChapter(c.chapter);
    Settle();
    EXPECT_EQ(Strip().CurrentItemIndex(), c.tab);
    EXPECT_FLOAT_EQ(Strip().ContentX(), -350.0f * static_cast<float>(c.tab));
    EXPECT_EQ(LastVisibleChapter() / 25, c.tab);
}

// Eight rows are in view: chapter c at the top shows c .. c + 7.
INSTANTIATE_TEST_SUITE_P(Cases, Follow,
                         ::testing::Values(FollowCase{"Top", 0, 0}, FollowCase{"LastBeforeTheNextTab", 17, 0},
                                           FollowCase{"NextTabComesIntoView", 18, 1}, FollowCase{"Middle", 124, 5},
                                           FollowCase{"End", 255, 10}),
                         [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(LevelMapTest, DraggingTheListMovesTheStripAlong) {
    ASSERT_NE(Open(1023, 0), nullptr);
    // Up by a little more than 25 rows, in a few drags.
    for (int i = 0; i < 6; ++i) driver_->Drag({540, 400}, {540, 1400}, 12);
    Settle(10);
    EXPECT_GE(Strip().CurrentItemIndex(), 1);
    EXPECT_EQ(Strip().CurrentItemIndex(), LastVisibleChapter() / 25);
    EXPECT_FLOAT_EQ(Strip().ContentX(), -350.0f * static_cast<float>(Strip().CurrentItemIndex()));
}

// ---- Drags and flings of the strip snap to a tab.

struct StripDragCase {
    const char* name;
    float from;  // where the pointer goes down
    float dx;    // its way (negative: to the left, the later tabs)
    int frames;  // over how many frames
    int tab;     // where it snaps; -1: anywhere, as long as it is a tab
};

class StripDrag : public LevelMapTest, public ::testing::WithParamInterface<StripDragCase> {};

TEST_P(StripDrag, SnapsToATabAndTakesTheListAlong) {
    const StripDragCase& c = GetParam();
    ASSERT_NE(Open(1023, 400), nullptr);
    ASSERT_EQ(Strip().CurrentItemIndex(), 4);
    driver_->Drag({c.from, kStripY}, {c.from + c.dx, kStripY}, c.frames);
    Settle(10);
    const int k = Strip().CurrentItemIndex();
    if (c.tab >= 0) {
        EXPECT_EQ(k, c.tab);
    }
    ASSERT_GE(k, 0);
    ASSERT_LT(k, Strip().TabCount());
    EXPECT_FLOAT_EQ(Strip().ContentX(), -350.0f * static_cast<float>(k));
    if (k < 10) {
        EXPECT_EQ(FirstVisibleChapter(), 25 * k);
    } else {
        EXPECT_NEAR(RowBottom(255), ListHeight() - BottomPadding(), 0.5f);
    }
    EXPECT_TRUE(Map()->IsInteractableAreaOn());
}

INSTANTIATE_TEST_SUITE_P(Cases, StripDrag,
                         ::testing::Values(StripDragCase{"ShortOfHalfATab", 540, -150, 60, 4},
                                           StripDragCase{"PastHalfATab", 540, -250, 60, 5},
                                           StripDragCase{"OneTabBack", 540, 360, 60, 3},
                                           StripDragCase{"FlungLeft", 700, -400, 3, -1},
                                           StripDragCase{"FlungRight", 300, 400, 3, -1},
                                           StripDragCase{"FlungPastTheStart", 90, 900, 3, 0},
                                           StripDragCase{"FlungPastTheEnd", 990, -900, 3, 10}),
                         [](const ::testing::TestParamInfo<StripDragCase>& info) { return std::string(info.param.name); });

TEST_F(LevelMapTest, ATabTappedWhileTheListStillMovesWins) {
    ASSERT_NE(Open(1023, 0), nullptr);
    Chapters().ScrollRect()->SetVelocity({0, 30000});
    Frames(3);
    ASSERT_TRUE(TapTab(1));
    Settle(10);
    EXPECT_EQ(Strip().CurrentItemIndex(), 1);
    EXPECT_FLOAT_EQ(Strip().ContentX(), -350.0f);
    EXPECT_EQ(FirstVisibleChapter(), 25);
    EXPECT_NEAR(RowTop(25), TopPadding(), 0.5f);
    EXPECT_TRUE(Map()->IsInteractableAreaOn());
}

TEST_F(LevelMapTest, TabsCentredAreLargerAndColouredByProgress) {
    ASSERT_NE(Open(250, 250), nullptr);
    EXPECT_EQ(Strip().CurrentItemIndex(), 2);
    const NavigationItem::State states[] = {NavigationItem::State::Unlock, NavigationItem::State::Unlock,
                                            NavigationItem::State::Unlock, NavigationItem::State::Lock};
    for (int k = 0; k < 4; ++k) {
        auto* tab = Strip().GetNavigationItem(k);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->GetData().state, states[k]) << "tab " << k;
        EXPECT_EQ(tab->GetData().isCurrent, k == 2);
        EXPECT_EQ(tab->Text()->color(), tab->TargetColor());
        // Centred: 1.36; a tab or more away: 1.
        EXPECT_NEAR(tab->Text()->transform().localScale().x, k == 2 ? 1.36f : 1.0f, 1e-4f) << "tab " << k;
    }
    EXPECT_NE(Strip().GetNavigationItem(2)->TargetColor(), Strip().GetNavigationItem(1)->TargetColor());
    EXPECT_NE(Strip().GetNavigationItem(1)->TargetColor(), Strip().GetNavigationItem(3)->TargetColor());
}

}  // namespace
}  // namespace LevelMapTesting
