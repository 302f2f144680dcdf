#pragma once
// The chapter list of the level map: a recycling list with one row per chapter of four
// levels, at most one of them expanded. Rows come from a pool, so a tag of thousands of
// levels costs a screenful of rows. While the list scrolls, the navigation strip follows it
// to the tab of the chapters in view; a picked tab moves the list.
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/UI/Level/ChapterItem.h"

namespace Brindle::UI::Level {

class LevelViewController;
class NavigationScrollArea;

class ChapterScrollArea : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr int kLevelsPerChapter = ChapterItem::kLevelCount;
    // Builds one row object under `parent` and returns its row.
    using RowTemplate = std::function<ChapterItem*(Engine::GameObject* parent)>;

    // The layout's parts, handed over by the template in one call and checked on initialise.
    // poolParent is where rows wait while not in the list (an inactive object).
    struct Parts {
        Engine::Ref<LevelViewController> viewController;
        Engine::Ref<NavigationScrollArea> navigationScrollArea;
        RowTemplate rowTemplate;
        Engine::Ref<Engine::GameObject> poolParent;
        Engine::Ref<Engine::RecyclingList> scrollRect;
        template <typename V>
        void Fields(V& v) {
            v("viewController", viewController);
            v("navigationScrollArea", navigationScrollArea);
            v("rowTemplate", rowTemplate);
            v("poolParent", poolParent);
            v("scrollRect", scrollRect);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }

    bool NavigationAutoLocateEnable() const { return navigationAutoLocateEnable; }
    void SetNavigationAutoLocateEnable(bool enable) { navigationAutoLocateEnable = enable; }

    // Builds the chapters' data and shows the current level's chapter, expanded, at the top.
    void InitData(int chapterCount, int unlockLevel, int currentLevel);
    void ExpandChapterItem(int index);
    void CollapseChapterItem(int index);
    // Closes the map and starts that level of the standard tag (never a locked one).
    void EnterToLevel(int levelIndex);
    // Scrolls to the chapter, then shows it at the top (as far as the end allows).
    void MoveToChapter(int index);

    // The recycling list's callbacks.
    Engine::GameObject* GetObject();
    void ReturnObject(Engine::GameObject* row);
    void ProvideData(Engine::GameObject* row, int index);

    // What the bottom check needs to know of the list.
    struct Extent {
        int chapterCount = 0;
        int expandChapterIndex = -1;
        float paddingTop = 0;
        float paddingBottom = 0;
        float spacing = 0;
        float viewHeight = 0;
    };
    // `offset` (to be added to the content's position `y`, row `firstRow` being the first
    // present row) limited so that the end of the list stops at the bottom of the view, and
    // a list shorter than the view stays at its top.
    static float CalculateMaxOffset(float offset, int firstRow, float y, const Extent& extent);
    // The same for the list as it is now.
    float CalculateMaxOffset(float offset, int firstRow) const;
    Extent CurrentExtent() const;

    Engine::RecyclingList* ScrollRect() const { return parts.scrollRect.get(); }
    int ExpandChapterIndex() const { return expandChapterIndex; }
    const std::vector<ChapterItem::Data>& ChapterItemDatas() const { return chapterItemDatas; }
    // Chapter index → the row that now shows it.
    const std::map<int, Engine::Ref<ChapterItem>>& ChapterItems() const { return chapterItems; }
    ChapterItem* GetChapterItem(int index) const;
    std::size_t PooledRowCount() const { return chapterItemPool.size(); }
    // A scroll move is running (the screen takes no input meanwhile).
    bool IsMoving() const { return moveRoutine.IsRunning(); }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void ResetScrollRect(int index, int total);
    void UpdateContentPosition(int target, float duration);
    // What the content still has to move (from the list as it is now) to reach the target.
    using OffsetFn = std::function<float()>;
    void MoveContentPosition(OffsetFn offset, float duration, std::function<void()> onEnd = {});
    Engine::Routine MoveContentRoutine(OffsetFn offset, float duration, std::function<void()> onEnd);
    float OffsetToChapter(int target) const;
    float OffsetToMoveChapter(int index) const;
    void EndMove();
    void ChangeState(int index, ChapterItem::State state);
    void RebuildChapterItems();
    // The lowest chapter index among the present rows; -1 when none is present.
    int FirstPresentChapter() const;
    float Spacing() const;
    float ContentY() const;
    void AddContentY(float delta);
    // Every frame after the rest: puts the strip on the tab of the chapters in view.
    Engine::Routine FollowList();
    void LocateNavigation();

    bool navigationAutoLocateEnable = true;
    Parts parts;
    std::vector<ChapterItem::Data> chapterItemDatas;
    std::map<int, Engine::Ref<ChapterItem>> chapterItems;
    std::deque<Engine::Ref<Engine::GameObject>> chapterItemPool;
    int expandChapterIndex = -1;
    Engine::RoutineHandle moveRoutine;
    bool leaving = false;
};

}  // namespace Brindle::UI::Level
