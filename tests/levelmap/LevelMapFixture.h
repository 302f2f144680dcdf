#pragma once
// The level map on the real content (the standard tag has 1,024 levels), opened over a
// settled home screen with the player's progress as a test sets it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlayFixture.h"
#include "engine/core/Settings.h"
#include "engine/input/Button.h"
#include "engine/render/Text.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/UI/Level/ChapterItem.h"
#include "game/UI/Level/ChapterScrollArea.h"
#include "game/UI/Level/LevelItem.h"
#include "game/UI/Level/LevelViewController.h"
#include "game/UI/Level/LevelViewTemplate.h"
#include "game/UI/Level/NavigationItem.h"
#include "game/UI/Level/NavigationScrollArea.h"

namespace LevelMapTesting {

using Brindle::UI::Level::ChapterItem;
using Brindle::UI::Level::ChapterScrollArea;
using Brindle::UI::Level::LevelItem;
using Brindle::UI::Level::LevelViewController;
using Brindle::UI::Level::LevelViewTemplate;
using Brindle::UI::Level::NavigationItem;
using Brindle::UI::Level::NavigationScrollArea;
using PlayTesting::TagType;
using PlayTesting::ViewType;

class LevelMapTest : public PlayTesting::PlayTest {
protected:
    void SetUp() override {
        beforeLaunch_ = [] { Engine::Settings::SetString("ads", "none"); };
        PlayTest::SetUp();
        // No lesson, daily reward or rate prompt comes over the home screen.
        Quiet();
        ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Home; }, 10));
        Seconds(0.5);
    }

    // Opens the map with this progress and waits until it takes input.
    LevelViewController* Open(int unlockLevel, int currentLevel) {
        Data().SetUnlockLevel(unlockLevel);
        Data().SetCurrentLevel(currentLevel);
        Brindle::SystemManager::UI()->View().EnterView(ViewType::Level);
        Frames(1);
        auto* map = Map();
        EXPECT_NE(map, nullptr);
        if (!map) return nullptr;
        EXPECT_TRUE(driver_->RunUntil(
            [map] {
                auto* visible = map->VisibleElement();
                return visible && visible->VisibleState() == GameFramework::UI::VisibleElementState::Shown;
            },
            2));
        Settle();
        return map;
    }

    // Until nothing has moved for a while: no scroll move, no strip move, no snap pending,
    // no row animating.
    void Settle(double maxSeconds = 5) {
        int still = 0;
        driver_->RunUntil(
            [&still] {
                still = IsStill() ? still + 1 : 0;
                return still >= 10;
            },
            maxSeconds);
    }
    static bool IsStill() {
        auto* map = Map();
        if (!map) return true;
        auto& chapters = *map->GetChapterScrollArea();
        auto& strip = *map->GetNavigationScrollArea();
        for (auto& [index, item] : chapters.ChapterItems()) {
            if (item && item->IsAnimating()) return false;
        }
        return !chapters.IsMoving() && !strip.IsMoving() && !strip.IsWaitingInertia() &&
               chapters.ScrollRect()->velocity().y == 0 && strip.ScrollRect()->velocity().x == 0;
    }

    static LevelViewController* Map() {
        return dynamic_cast<LevelViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
    static ChapterScrollArea& Chapters() { return *Map()->GetChapterScrollArea(); }
    static NavigationScrollArea& Strip() { return *Map()->GetNavigationScrollArea(); }

    // The row now showing the chapter; null when it is not in the list.
    static ChapterItem* Row(int chapter) { return Chapters().GetChapterItem(chapter); }
    static LevelItem* LevelButton(int level) {
        auto* row = Row(level / ChapterItem::kLevelCount);
        return row ? row->GetLevelItem(level % ChapterItem::kLevelCount) : nullptr;
    }

    // The row's top below the list's top edge (positive downwards).
    static float RowTop(int chapter) {
        auto* row = Row(chapter);
        if (!row) return -1e9f;
        auto& area = Chapters().transform();
        const auto r = row->transform().rect();
        const auto top = area.InverseTransformPoint(row->transform().TransformPoint({0, r.yMax()}));
        return area.rect().yMax() - top.y;
    }
    static float RowBottom(int chapter) {
        auto* row = Row(chapter);
        return row ? RowTop(chapter) + row->transform().rect().h : -1e9f;
    }
    static float ListHeight() { return Chapters().transform().rect().h; }
    static float TopPadding() { return Chapters().ScrollRect()->contentLayout()->padding().top; }
    static float BottomPadding() { return Chapters().ScrollRect()->contentLayout()->padding().bottom; }
    // The highest chapter with a part in view.
    static int LastVisibleChapter() {
        int last = -1;
        for (auto& [index, item] : Chapters().ChapterItems()) {
            if (item && RowTop(index) < ListHeight() && RowBottom(index) > 0) last = index;
        }
        return last;
    }
    static int FirstVisibleChapter() {
        for (auto& [index, item] : Chapters().ChapterItems()) {
            if (item && RowBottom(index) > 0) return index;
        }
        return -1;
    }

    // Present rows follow each other without overlapping, in chapter order.
    static void ExpectNoOverlap() {
        const float spacing = Chapters().ScrollRect()->contentLayout()->spacing();
        int previous = -1;
        for (auto& [index, item] : Chapters().ChapterItems()) {
            ASSERT_TRUE(item);
            if (previous >= 0) {
                EXPECT_EQ(index, previous + 1);
                EXPECT_NEAR(RowTop(index), RowBottom(previous) + spacing, 0.5f) << "row " << index;
            }
            previous = index;
        }
    }

    // Rows the list owns (present or pooled); never one per chapter.
    static std::size_t RowObjects() {
        return Chapters().ChapterItems().size() + Chapters().PooledRowCount();
    }

    bool TapTab(int k) {
        auto* tab = Strip().GetNavigationItem(k);
        return tab && driver_->TapAt(tab->transform().position());
    }
    bool TapRow(int chapter) {
        auto* row = Row(chapter);
        return row && driver_->Tap(row->gameObject()->Find(LevelViewTemplate::kRowButtonPath));
    }

    std::filesystem::path ShotDir() const {
        const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR");
        return out ? std::filesystem::path(out) : root_;
    }
};

}  // namespace LevelMapTesting
