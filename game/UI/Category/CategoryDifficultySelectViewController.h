#pragma once
// The difficulty screen of one tag: which difficulties its levels draw from (at least one
// stays ticked), whether its home button should start play without asking, and play.
#include <array>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/Strategy/Category/CategoryConfig.h"
#include "game/Strategy/Category/TagType.h"
#include "game/UI/Category/DifficultyButton.h"
#include "game/UI/View/PopupViewController.h"

namespace GameFramework::Localization {
class LocalizationText;
}

namespace Brindle::UI::Category {

class CategoryDifficultySelectViewController : public View::PopupViewController {
public:
    static constexpr int kDifficultyCount = Strategy::Category::CategoryConfig::difficultyCount;

    // Set by the caller before the view is entered.
    static Strategy::Category::TagType CurrentTagType() { return currentTagType; }
    static void SetCurrentTagType(Strategy::Category::TagType tag) { currentTagType = tag; }

    // What the template hands over in one call; the view system opens no screen missing one.
    struct Parts {
        Engine::Ref<GameFramework::Localization::LocalizationText> tagText;
        Engine::Ref<Engine::Image> imageMark;
        std::array<Engine::Ref<DifficultyButton>, kDifficultyCount> difficultyButtons;

        template <typename V>
        void Fields(V& v) {
            v("tagText", tagText);
            v("imageMark", imageMark);
            v("difficultyButtons", difficultyButtons);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    bool RequireParts() const override { return GameFramework::Wiring::Require(*this, parts); }

    // Bound in the layout.
    void OnClickDonNotShowButton();
    void OnClickPlayButton();

    bool Selected(int index) const;
    bool DoNotShowSelected() const { return selected; }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    static inline Strategy::Category::TagType currentTagType = Strategy::Category::TagType::Normal;

    Parts parts;
    Engine::Tween sequenceSelect;
    bool selected = false;
};

}  // namespace Brindle::UI::Category
