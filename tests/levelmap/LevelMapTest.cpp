// The chapter list of the level map: its bottom check, what it opens with, expanding and
// collapsing chapters, starting levels, closing, and flings at any speed.
#include <cmath>

#include "LevelMapFixture.h"
#include "engine/core/Log.h"
#include "game/UI/FloatUI/FloatUILayerController.h"

namespace LevelMapTesting {
namespace {

// ---- The bottom check, on its own.

struct OffsetCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    int chapters;
    // Adds height only when it lies at or below firstRow. Row 9 adds 616 - 186 = 430 to the rest
    // of 1076, which leaves room for 506, so an offset of 300 passes whole; row 2 adds nothing.
    int expanded;  // -1: none
    int firstRow;
    // Counts against the room left: with a rest of 1076 and a view of 1000 there are 76 to scroll,
    // and a y of 50 leaves 26.
    float y;       // content position
    // An upper bound on the move, except in a list shorter than the view, which goes back to
    // position 0 whatever is asked: y -30 with offset 0 gives 30.
    float offset;  // asked for
    // Negative when the content has to come back down: y 120 where only 76 is allowed gives -44.
    float result;
};

// The calculation is static and gets all it needs through the extent, so these cases run without
// launching the game.
class MaxOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(MaxOffset, StopsTheEndAtTheBottomOfTheView) {
    const OffsetCase& c = GetParam();
    ChapterScrollArea::Extent extent;
    extent.chapterCount = c.chapters;
    extent.expandChapterIndex = c.expanded;
    extent.paddingTop = 10;
    extent.paddingBottom = 40;
    extent.spacing = 24;
    extent.viewHeight = 1000;
    EXPECT_FLOAT_EQ(ChapterScrollArea::CalculateMaxOffset(c.offset, c.firstRow, c.y, extent), c.result);
}

// Rows are 186 tall (616 expanded) with 24 between, the view 1000: from row 5 of 10 with
// nothing expanded the rest is 10 + 40 + 4 × 24 + 5 × 186 = 1076 tall.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaxOffset,
    ::testing::Values(OffsetCase{"RoomBelow", 100, 50, 10, 0, 500, 500},
                      OffsetCase{"EndStopsAtTheBottom", 10, -1, 5, 0, 300, 76},
                      OffsetCase{"ExpandedRowBelowCounts", 10, 9, 5, 0, 300, 300},
                      OffsetCase{"ExpandedRowAboveDoesNot", 10, 2, 5, 0, 300, 76},
                      OffsetCase{"ContentAlreadyScrolled", 10, -1, 5, 50, 100, 26},
                      OffsetCase{"CollapseLeftSpaceBelow", 10, -1, 5, 120, 0, -44},
                      OffsetCase{"ExactlyAtTheEnd", 10, -1, 5, 76, 0, 0},
                      OffsetCase{"ShortListStaysAtTheTop", 2, 0, 0, 0, 0, 0},
                      OffsetCase{"ShortListPulledDownComesBack", 2, -1, 0, -30, 0, 30},
                      OffsetCase{"OneChapter", 1, 0, 0, 0, 200, 0}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

// ---- On the screen.

TEST_F(LevelMapTest, AFreshPlayerSeesTheFirstChapterOpenAndTheRestLocked) {
    ASSERT_NE(Open(0, 0), nullptr);
    // 1,024 levels at four to a chapter.
    EXPECT_EQ(Chapters().ChapterItemDatas().size(), 256u);
    EXPECT_EQ(Chapters().ExpandChapterIndex(), 0);
    ASSERT_NE(Row(0), nullptr);
    EXPECT_NEAR(RowTop(0), TopPadding(), 0.5f);
    EXPECT_FLOAT_EQ(Row(0)->transform().rect().h, ChapterItem::expandHeight);
    EXPECT_EQ(Row(0)->TextChapter()->text(), "Chapter 1");
    EXPECT_EQ(Row(0)->TextLevel()->text(), "1-4");
    // Level 0 is both the highest unlocked and the current one, and it shows as Current rather
    // than Unlock.
    const LevelItem::State states[] = {LevelItem::State::Current, LevelItem::State::Lock, LevelItem::State::Lock,
                                       LevelItem::State::Lock};
    for (int level = 0; level < 4; ++level) {
        ASSERT_NE(LevelButton(level), nullptr);
        EXPECT_EQ(LevelButton(level)->GetData().state, states[level]) << "level " << level;
        EXPECT_EQ(LevelButton(level)->TextLevel()->text(), "Level " + std::to_string(level + 1));
        EXPECT_EQ(Engine::TestDriver::CanTap(LevelButton(level)->gameObject()), level == 0);
    }
    // Only rows in view are checked, since the list holds no row objects for chapters far outside
    // it.
    for (int chapter = 1; chapter <= LastVisibleChapter(); ++chapter) {
        ASSERT_NE(Row(chapter), nullptr);
        EXPECT_FALSE(Chapters().ChapterItemDatas()[static_cast<std::size_t>(chapter)].isUnlock);
        EXPECT_FALSE(Engine::TestDriver::CanTap(Row(chapter)->GetButton()->gameObject())) << "chapter " << chapter;
    }
    EXPECT_EQ(Strip().CurrentItemIndex(), 0);
    EXPECT_FLOAT_EQ(Strip().ContentX(), 0);
    ExpectNoOverlap();
}

TEST_F(LevelMapTest, ExpandingOneChapterCollapsesTheOtherAndBringsItToTheTop) {
    // Level 12 belongs to chapter 12 / 4 = 3, which therefore opens expanded. Level 40 makes
    // chapter 10 the last one reached, so chapter 11 further down is locked.
    ASSERT_NE(Open(40, 12), nullptr);
    EXPECT_EQ(Chapters().ExpandChapterIndex(), 3);
    ASSERT_TRUE(TapRow(5));
    // Input waits while the rows animate and the list moves.
    EXPECT_FALSE(Map()->IsInteractableAreaOn());
    Settle();
    EXPECT_TRUE(Map()->IsInteractableAreaOn());
    EXPECT_EQ(Chapters().ExpandChapterIndex(), 5);
    ASSERT_NE(Row(5), nullptr);
    EXPECT_EQ(Row(5)->GetData().state, ChapterItem::State::Expand);
    EXPECT_FLOAT_EQ(Row(5)->transform().rect().h, ChapterItem::expandHeight);
    EXPECT_NEAR(RowTop(5), TopPadding(), 0.5f);
    for (auto& [index, item] : Chapters().ChapterItems()) {
        if (index == 5) continue;
        EXPECT_EQ(Chapters().ChapterItemDatas()[static_cast<std::size_t>(index)].state, ChapterItem::State::Collapse);
        EXPECT_FLOAT_EQ(item->transform().rect().h, ChapterItem::collapseHeight) << "row " << index;
    }
    // Chapter 3 is checked through its data because its row is above the view by now and may have
    // gone back to the pool, which the loop over present rows would miss.
    EXPECT_EQ(Chapters().ChapterItemDatas()[3].state, ChapterItem::State::Collapse);
    ExpectNoOverlap();

    // The expanded row's button collapses it; the list stays where it is.
    const float top = RowTop(5);
    ASSERT_TRUE(TapRow(5));
    Settle();
    // An index of -1 means that no chapter is expanded.
    EXPECT_EQ(Chapters().ExpandChapterIndex(), -1);
    EXPECT_FLOAT_EQ(Row(5)->transform().rect().h, ChapterItem::collapseHeight);
    EXPECT_NEAR(RowTop(5), top, 0.5f);
    ExpectNoOverlap();

    // A locked chapter takes no tap.
    EXPECT_FALSE(TapRow(11));
    Settle();
    EXPECT_EQ(Chapters().ExpandChapterIndex(), -1);
}

TEST_F(LevelMapTest, CollapsingTheLastChapterLeavesNoSpaceBelowIt) {
    ASSERT_NE(Open(1023, 1023), nullptr);
    EXPECT_EQ(Chapters().ExpandChapterIndex(), 255);
    // The last chapter cannot be brought to the top without leaving a gap under it, so here the
    // list's end is lined up with the bottom instead.
    EXPECT_NEAR(RowBottom(255), ListHeight() - BottomPadding(), 0.5f);
    EXPECT_EQ(Strip().CurrentItemIndex(), 10);
    ASSERT_TRUE(TapRow(255));
    Settle();
    EXPECT_EQ(Chapters().ExpandChapterIndex(), -1);
    // The collapse makes the content 616 - 186 = 430 shorter, so the list has to move back by that
    // much to keep its end at the bottom.
    EXPECT_NEAR(RowBottom(255), ListHeight() - BottomPadding(), 0.5f);
    Frames(30);  // nothing springs afterwards
    EXPECT_NEAR(RowBottom(255), ListHeight() - BottomPadding(), 0.5f);
    ExpectNoOverlap();
}

TEST_F(LevelMapTest, ALockedLevelCannotBeStarted) {
    // Level 5 is in chapter 1, which holds levels 4 to 7: its row is open, and 6 and 7 are the
    // locked ones in it.
    ASSERT_NE(Open(5, 5), nullptr);
    ASSERT_NE(LevelButton(6), nullptr);
    EXPECT_EQ(LevelButton(6)->GetData().state, LevelItem::State::Lock);
    EXPECT_FALSE(driver_->Tap(LevelButton(6)->gameObject()));
    // Nor by any other way in: the click handler and the list refuse it.
    LevelButton(7)->OnClick();
    Chapters().EnterToLevel(6);
    // Level 600 is in chapter 150, far out of view, so the refusal cannot depend on a level button
    // being there.
    Chapters().EnterToLevel(600);
    // Gives a wrongly accepted start some frames to show up before the view is checked.
    Frames(5);
    EXPECT_EQ(TopView(), ViewType::Level);
    EXPECT_EQ(Data().CurrentLevel(), 5);
}

TEST_F(LevelMapTest, ChoosingAnUnlockedLevelMakesItCurrentAndStartsIt) {
    ASSERT_NE(Open(5, 5), nullptr);
    ASSERT_NE(LevelButton(4), nullptr);
    EXPECT_EQ(LevelButton(4)->GetData().state, LevelItem::State::Unlock);
    ASSERT_TRUE(driver_->Tap(LevelButton(4)->gameObject()));
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game; }, 3));
    EXPECT_EQ(Data().CurrentLevel(), 4);
    // Replaying an earlier level moves only the current level; the progress reached stays at 5.
    EXPECT_EQ(Data().UnlockLevel(), 5);
    EXPECT_EQ(Game().CurrentLevelIndex(), 4);
    EXPECT_EQ(Game().CurrentTag(), TagType::Normal);
    EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), 1u);  // the game screen only
}

struct CloseCase {
    const char* name;
    bool key;  // the Back key, else the floating back button
};

// LevelMapTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MapClose : public LevelMapTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MapClose, BackClosesTheMap) {
    ASSERT_NE(Open(30, 30), nullptr);
    if (GetParam().key) {
        driver_->Back();
    } else {
        // The back button belongs to the floating layer and not to the map, so it is looked up
        // there.
        auto* floatUI = Brindle::UI::FloatUI::FloatUILayerController::Instance();
        ASSERT_NE(floatUI, nullptr);
        ASSERT_TRUE(driver_->Tap(floatUI->BackUIElementController()->gameObject()->Find("Button")));
    }
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Home; }, 2));
    EXPECT_EQ(Data().CurrentLevel(), 30);
}

INSTANTIATE_TEST_SUITE_P(Ways, MapClose, ::testing::Values(CloseCase{"Key", true}, CloseCase{"Button", false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(LevelMapTest, FlingsAtAnySpeedKeepAScreenfulOfRowsInOrder) {
    ASSERT_NE(Open(600, 600), nullptr);
    // Positive speeds run towards later chapters. At 60 frames a second, 2.0e6 comes to about
    // 33,000 units in one frame, well over a hundred rows, so the list must cope with jumps that
    // share no row with the previous view.
    for (float speed : {800.0f, 40000.0f, -40000.0f, 2.0e6f, -2.0e6f, 2.0e6f}) {
        Chapters().ScrollRect()->SetVelocity({0, speed});
        for (int i = 0; i < 20; ++i) {
            Frames(1);
            // Checked after each frame, because the number of rows could peak in the middle of a
            // fling and be back to normal once it settles.
            ASSERT_LE(RowObjects(), 14u) << "speed " << speed;
        }
        Settle(10);
        EXPECT_GE(FirstVisibleChapter(), 0);
        ExpectNoOverlap();
        // The strip sits on a tab: the one of the chapters in view.
        EXPECT_EQ(Strip().CurrentItemIndex(), LastVisibleChapter() / 25) << "speed " << speed;
        // Tabs are 350 apart and the strip moves left for later ones, so tab 4 rests at -1400.
        EXPECT_FLOAT_EQ(Strip().ContentX(), -350.0f * static_cast<float>(Strip().CurrentItemIndex()));
    }
    // The far ends: the first row at the top, the last at the bottom.
    EXPECT_TRUE(Row(255) != nullptr || Row(0) != nullptr);
    // Row 255 or row 0 is present only if the fling ended near that end, so each alignment is
    // checked only for the end that was reached.
    if (Row(255)) {
        EXPECT_NEAR(RowBottom(255), ListHeight() - BottomPadding(), 0.5f);
    }
    if (Row(0)) {
        EXPECT_NEAR(RowTop(0), TopPadding(), 0.5f);
    }
}

TEST_F(LevelMapTest, ScrollingThroughEveryChapterReusesAFewRows) {
    ASSERT_NE(Open(1023, 0), nullptr);
    int seen = 0;
    // The guard only prevents an endless loop if the list stops moving: 2000 steps of 97 are far
    // more than 256 rows need.
    for (int guard = 0; guard < 2000 && !Row(255); ++guard) {
        auto* list = Chapters().ScrollRect();
        // A step of 97 is less than a collapsed row's 186, so no chapter can pass through the view
        // between two frames unseen.
        list->SetContentPosition(list->contentPosition() + Engine::Vec2{0, 97});
        Frames(1);
        seen = std::max(seen, LastVisibleChapter());
        ASSERT_LE(RowObjects(), 12u);
    }
    EXPECT_EQ(seen, 255);
}

TEST_F(LevelMapTest, AViewOfAnotherHeightRefillsAndStillLinesUp) {
    // The canvas is letterboxed, so a window resize leaves it alone; a layout that gives the
    // list another height must not break the map either.
    ASSERT_NE(Open(200, 100), nullptr);
    auto& area = Chapters().transform();
    // Each change is applied to this first size, not to the previous one, so the last round, with
    // 0, returns to the original height.
    const Engine::Vec2 size = area.sizeDelta();
    for (float change : {-700.0f, 300.0f, 0.0f}) {
        area.SetSizeDelta({size.x, size.y + change});
        Frames(2);
        // The second row in view is tapped, since the first may be partly cut off at the top.
        // Level 100 is in chapter 25 and chapters are unlocked up to 50, so the row takes the tap.
        ASSERT_TRUE(TapRow(FirstVisibleChapter() + 1));
        Settle();
        ExpectNoOverlap();
        // The lowest row must reach the bottom edge, within one unit: a taller view may not leave
        // an empty strip there.
        EXPECT_GE(RowBottom(LastVisibleChapter()), ListHeight() - 1) << "change " << change;
        EXPECT_EQ(Strip().CurrentItemIndex(), LastVisibleChapter() / 25);
    }
}

TEST_F(LevelMapTest, AChapterProvidedTwiceKeepsItsFirstRow) {
    ASSERT_NE(Open(8, 8), nullptr);
    ChapterItem* first = Row(3);
    ASSERT_NE(first, nullptr);
    // The test takes a spare row and fills it by hand, as the list would, to offer a second row
    // for a chapter that already has one.
    auto* second = Chapters().GetObject();
    ASSERT_NE(second, nullptr);
    second->SetParent(Chapters().ScrollRect()->content()->gameObject());
    // The capture has to exist before the call whose message it is to catch.
    Engine::LogCapture log;
    Chapters().ProvideData(second, 3);
    EXPECT_TRUE(log.Contains("Chapter item 3 existed."));
    EXPECT_EQ(Row(3), first);
    // Giving back the rejected row must not remove the entry of chapter 3, which still belongs to
    // the first row.
    Chapters().ReturnObject(second);
    EXPECT_EQ(Row(3), first);
}

}  // namespace
}  // namespace LevelMapTesting
