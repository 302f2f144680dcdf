#pragma once
// The hub: the logo, a play button labelled with the current level of the standard tag, a
// card with the chapter of that level, and a settings button. A first-time player is taken
// straight into play. The first home screen of a run shows a loaded app-open ad, and every
// one that has finished showing lets the banner show.
#include <array>

#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Tween.h"
#include "game/UI/Home/HomeSelectContent.h"
#include "game/UI/View/ViewElementController.h"

namespace Brindle {
class MainController;
}

namespace Brindle::UI::View {

class HomeViewController : public ViewElementController {
public:
    static constexpr float kFadeDuration = 0.25f;
    static constexpr int kChapterLevels = 4;

    // True until the first home screen of the run has been initialised.
    static bool FirstEnter() { return firstEnter; }
    static void SetFirstEnter(bool value) { firstEnter = value; }

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<GameFramework::CanvasGroupController> interactableArea;
        Engine::Ref<Engine::GameObject> logo;
        Engine::Ref<Engine::GameObject> targetLogo;
        Engine::Ref<Engine::CanvasGroup> contentGroup;
        Engine::Ref<GameFramework::Localization::LocalizationText> levelButtonText;
        Engine::Ref<GameFramework::Localization::LocalizationText> chapterText;
        // The chapter's level marks, in order, with their numbers.
        std::array<Engine::Ref<Engine::Image>, kChapterLevels> levelMarks;
        std::array<Engine::Ref<Engine::Text>, kChapterLevels> levelNumbers;
        // The practice layout, only when the screen carries it: not required.
        Engine::Ref<HomeSelectContent> selectContent;

        template <typename V>
        void Fields(V& v) {
            v("interactableArea", interactableArea);
            v("logo", logo);
            v("targetLogo", targetLogo);
            v("contentGroup", contentGroup);
            v("levelButtonText", levelButtonText);
            v("chapterText", chapterText);
            v("levelMarks", levelMarks);
            v("levelNumbers", levelNumbers);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }
    HomeSelectContent* SelectContent() const;

    GameFramework::Localization::LocalizationText* LevelButtonText() const { return parts.levelButtonText.get(); }
    Engine::CanvasGroup* ContentGroup() const { return parts.contentGroup.get(); }

    // Button handlers.
    void OnClickLevelButton();
    void OnClickSettingsButton();
    // The progress page.
    void OnClickProgressButton();
    // A level of mixed practice (practice layout).
    void OnClickMixedPractice();

    // Input for the whole screen content and the float layer.
    void EnableInteractable();
    void DisableInteractable();

protected:
    void OnInitialize() override;
    void OnVisibleShowing() override;
    // Opens the update prompt or else offers the daily reward when due, and enables the
    // banner; the first home screen of a run also logs when it came.
    void OnVisibleShown() override;
    void OnEscapeKeyDown() override;
    void OnDestroy() override;

private:
    void PlaceLogo();
    void UpdateLevelButtonText();
    void UpdateChapter();
    Engine::Routine StartFirstLevel();
    // The first launch plays its first level at once: home is not shown on the way.
    static bool FirstLevelDue();
    // The first home screen of the run fades its content in (once held back, when it stays).
    void FadeInContent();

    static inline bool firstEnter = true;

    Parts parts;
    Engine::Tween fadeTween;
    // The root controller that owns the services subscribed to.
    bool firstLevelPending = false;
    // The content waits, invisible, for the first level to replace this screen.
    bool contentHeld = false;
    // The first home screen of the run logs the game time at which it was fully shown.
    bool reportShownTime = false;
};

}  // namespace Brindle::UI::View
