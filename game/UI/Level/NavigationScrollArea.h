#pragma once
// The navigation strip of the level map: one tab per hundred levels, snapping so that one
// tab sits in the middle. It follows the chapter list while the player scrolls that, and
// moves the list when the player taps a tab or flings the strip onto one.
#include <functional>
#include <map>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "game/UI/Level/NavigationItem.h"

namespace Brindle::UI::Level {

class ChapterScrollArea;
class LevelViewController;

class NavigationScrollArea : public GameFramework::GameFrameworkBehaviour,
                             public Engine::IPointerDownHandler,
                             public Engine::IPointerUpHandler,
                             public Engine::IBeginDragHandler,
                             public Engine::IEndDragHandler {
public:
    static constexpr int itemLevelCount = 100;
    static constexpr float itemWidth = 350.0f;
    // Units per second under which a flung strip snaps.
    static constexpr float kInertiaThreshold = 400.0f;
    // Builds one tab object under `parent` and returns its tab.
    using TabTemplate = std::function<NavigationItem*(Engine::GameObject* parent)>;

    // The layout's parts, handed over by the template in one call and checked on initialise.
    // The frame is one tab wide and centred: tab k sits in it when the content (anchored at
    // the frame's left edge) is at x = -itemWidth × k.
    struct Parts {
        Engine::Ref<Engine::GameObject> frameRect;
        Engine::Ref<LevelViewController> viewController;
        Engine::Ref<ChapterScrollArea> chapterScrollArea;
        TabTemplate tabTemplate;
        Engine::Ref<Engine::ScrollRect> scrollRect;
        template <typename V>
        void Fields(V& v) {
            v("RectTransform", frameRect);
            v("viewController", viewController);
            v("chapterScrollArea", chapterScrollArea);
            v("tabTemplate", tabTemplate);
            v("scrollRect", scrollRect);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }

    int CurrentItemIndex() const { return currentItemIndex; }
    int TabCount() const { return static_cast<int>(navigationItemDatas.size()); }
    // The levels of the map's whole chapters, as the last InitData counted them.
    int LevelCount() const { return levelCount; }
    const std::vector<NavigationItem::Data>& NavigationItemDatas() const { return navigationItemDatas; }
    NavigationItem* GetNavigationItem(int index) const;
    Engine::ScrollRect* ScrollRect() const { return parts.scrollRect.get(); }
    float ContentX() const;
    bool IsMoving() const { return moveContent.IsRunning(); }
    bool IsWaitingInertia() const { return waitInertia.IsRunning(); }

    // One tab per hundred of the chapters' levels (at least one), the current one centred.
    void InitData(int chapterCount, int unlockLevel, int currentLevel);
    // Makes tab k current and moves it to the middle.
    void UpdateCurrent(int index, bool disableInteractable);
    // A tab picked: the chapter list goes to its first chapter, the strip to the tab.
    void ToCurrent(int index);

    void OnPointerDown(const Engine::PointerEventData& e) override;
    void OnPointerUp(const Engine::PointerEventData& e) override;
    void OnBeginDrag(const Engine::PointerEventData& e) override;
    void OnEndDrag(const Engine::PointerEventData& e) override;

protected:
    void OnInitialize() override;
    void Update() override;

private:
    void MoveContent(float offset, float duration, bool disableInteractable);
    Engine::Routine MoveContentRoutine(float offset, float duration, bool disableInteractable);
    void StopMoveContent();
    void EndMoveContent(bool disableInteractable);
    Engine::Routine WaitInertia();
    void StopWaitInertia();
    int ClampIndex(int index) const;
    void SetContentX(float x);
    void UpdateLabelSizes();

    Parts parts;
    std::vector<NavigationItem::Data> navigationItemDatas;
    std::map<int, Engine::Ref<NavigationItem>> navigationItems;
    int currentItemIndex = 0;
    int levelCount = 0;
    int clickIndex = 0;
    bool isDrag = false;
    Engine::RoutineHandle waitInertia;
    Engine::RoutineHandle moveContent;
    // The running strip move switched the screen's input off.
    bool moveDisabledInput = false;
};

}  // namespace Brindle::UI::Level
