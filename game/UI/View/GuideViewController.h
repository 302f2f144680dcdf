#pragma once
// A lesson of the tutorial: the screen dims, the elements the lesson talks about are lifted
// above the dimming (they keep their place and size and can be tapped), and a message box
// with an OK button sits beside them, never over them. Tapping the element the lesson
// points at, OK or Back ends it. The lesson counts as done once it has been fully shown.
#include <vector>

#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Strategy/Guide/GuideType.h"
#include "game/UI/View/PopupViewController.h"

namespace Brindle::UI::View {

class GuideViewController : public PopupViewController {
public:
    // Space kept between the box and what it explains, and from the screen's edges.
    static constexpr float kBoxGap = 36;
    // Around the words of a text lifted alone, on the card it gets.
    static constexpr float kBackingMargin = 32;
    static constexpr float kScreenMargin = 40;

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<Engine::GameObject> imageBackground;
        Engine::Ref<Engine::GameObject> box;
        Engine::Ref<Engine::GameObject> notch;
        Engine::Ref<GameFramework::Localization::LocalizationText> message;
        Engine::Ref<GameFramework::CanvasGroupController> guideContent;

        template <typename V>
        void Fields(V& v) {
            v("imageBackground", imageBackground);
            v("box", box);
            v("notch", notch);
            v("message", message);
            v("guideContent", guideContent);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    Strategy::Guide::GuideType GuideType() const { return guideType; }
    Engine::GameObject* Box() const { return parts.box.get(); }
    GameFramework::Localization::LocalizationText* Message() const { return parts.message.get(); }
    // The elements lifted above the dimming now.
    std::vector<Engine::GameObject*> LiftedElements() const;

    // Bound in the layout: OK (and Back).
    void OnClickOk();
    void OnClickClose() override { OnClickOk(); }

    // The game manager's events while the lesson is up.
    void ClickAddTimeHandler();
    void ClickHintHandler();
    // The category manager's edit-button event: ends the difficulty lesson.
    void ClickEditHandler();
    void ClickOptionButtonHandler(bool isAnswer);

protected:
    void OnInitialize() override;
    void OnVisibleShowing() override;
    void OnVisibleShown() override;
    void OnVisibleHiding() override;
    void OnVisibleHid() override;
    void OnDestroy() override;

private:
    struct Lifted {
        Engine::Ref<Engine::GameObject> element;
        Engine::Ref<Engine::GameObject> parent;
        // Stands in for the parent above the dimming, with its place, size and scale.
        Engine::Ref<Engine::GameObject> holder;
        int siblingIndex = 0;
    };

    void GenerateUI();
    void LiftElements();
    static void BackText(Engine::GameObject* element, Engine::GameObject* holder);
    void RestoreElements();
    void PlaceBox();
    void SetContentTaps(bool on);

    Parts parts;
    std::vector<Lifted> parentCaches;
    Strategy::Guide::GuideType guideType = Strategy::Guide::GuideType::AddTimeItem;
    bool isClosing = false;
};

}  // namespace Brindle::UI::View
