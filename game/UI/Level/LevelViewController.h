#pragma once
// The level map: the chapters of the standard tag, four levels each, in a recycling list,
// with a strip of tabs of a hundred levels above it. Any unlocked level can be started from
// here; it becomes the current level first.
#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/Ref.h"
#include "game/UI/View/ViewElementController.h"

namespace Brindle::UI::Level {

class ChapterScrollArea;
class NavigationScrollArea;

class LevelViewController : public View::ViewElementController {
public:
    // Chapters of four levels in a tag of `levelCount` levels; levels past the last whole
    // chapter are not on the map.
    static int ChapterCount(int levelCount);

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<GameFramework::CanvasGroupController> interactableArea;
        Engine::Ref<NavigationScrollArea> navigationScrollArea;
        Engine::Ref<ChapterScrollArea> chapterScrollArea;

        template <typename V>
        void Fields(V& v) {
            v("interactableArea", interactableArea);
            v("navigationScrollArea", navigationScrollArea);
            v("chapterScrollArea", chapterScrollArea);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    NavigationScrollArea* GetNavigationScrollArea() const { return parts.navigationScrollArea.get(); }
    ChapterScrollArea* GetChapterScrollArea() const { return parts.chapterScrollArea.get(); }

    // Input for the whole screen (off while the list or the strip is moved for the player).
    void EnableInteractable();
    void DisableInteractable();
    bool IsInteractableAreaOn() const;

    // Closes the map (it is the top view).
    void QuitView();

protected:
    void OnInitialize() override;

private:
    Parts parts;
};

}  // namespace Brindle::UI::Level
