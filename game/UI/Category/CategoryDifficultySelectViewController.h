#pragma once
// The difficulty screen of one tag: which difficulties its levels draw from (at least one
// stays ticked), whether its home button should start play without asking, and play.
#include <array>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/Strategy/Category/CategoryConfig.h"
#include "game/Strategy/Category/TagType.h"
#include "game/UI/View/PopupViewController.h"

namespace GameFramework::Localization {
class LocalizationText;
}
namespace Engine {
class Text;
}

namespace Brindle::UI::Category {

class CategoryDifficultySelectViewController : public View::PopupViewController {
public:
    static constexpr int kDifficultyCount = Strategy::Category::CategoryConfig::difficultyCount;
    static constexpr float kTickDuration = 0.25f;

    // Set by the caller before the view is entered.
    static Strategy::Category::TagType CurrentTagType() { return currentTagType; }
    static void SetCurrentTagType(Strategy::Category::TagType tag) { currentTagType = tag; }

    // Layout references.
    struct DifficultyParts {
        GameFramework::Localization::LocalizationText* label = nullptr;
        Engine::Text* example = nullptr;
        Engine::Image* mark = nullptr;
    };
    void SetDifficulty(int index, const DifficultyParts& parts);
    void SetTagText(GameFramework::Localization::LocalizationText* text) { tagText = text; }
    void SetDoNotShowMark(Engine::Image* mark) { imageMark = mark; }

    // Bound in the layout.
    void OnClickDifficulty(int index);
    void OnClickDonNotShowButton();
    void OnClickPlayButton();

    bool Selected(int index) const { return difficultySelected[static_cast<std::size_t>(index)]; }
    bool DoNotShowSelected() const { return selected; }

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    // Fills the tick in when now selected; empties it at once otherwise.
    void Tick(Engine::Image* mark, Engine::Tween& sequence, bool on);

    static inline Strategy::Category::TagType currentTagType = Strategy::Category::TagType::Normal;

    Engine::Ref<GameFramework::Localization::LocalizationText> tagText;
    Engine::Ref<Engine::Image> imageMark;
    Engine::Tween sequenceSelect;
    bool selected = false;
    struct Difficulty {
        Engine::Ref<GameFramework::Localization::LocalizationText> label;
        Engine::Ref<Engine::Text> example;
        Engine::Ref<Engine::Image> mark;
        Engine::Tween sequence;
    };
    std::array<Difficulty, kDifficultyCount> difficulties;
    std::array<bool, kDifficultyCount> difficultySelected{};
};

}  // namespace Brindle::UI::Category
