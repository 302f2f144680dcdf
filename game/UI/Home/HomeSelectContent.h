#pragma once
// The practice layout of the home screen: a header naming the chosen category, which opens
// the drop-down list of categories, and below it one button per tag of that category. A tag
// button starts the tag's current level, or first asks for its difficulties (unless the
// player asked not to be asked again); the small edit button always asks.
#include <array>
#include <map>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Image.h"
#include "engine/tween/Tween.h"
#include "game/Strategy/Category/CategoryType.h"
#include "game/Strategy/Category/TagType.h"

namespace GameFramework::Localization {
class LocalizationText;
}
namespace Engine {
class CanvasGroup;
class ScrollRect;
class Text;
}
namespace Brindle::UI::Game {
class TextImageReplace;
}

namespace Brindle::UI::View {

class HomeSelectContent : public GameFramework::GameFrameworkBehaviour {
public:
    using CategoryType = Strategy::Category::CategoryType;
    using TagType = Strategy::Category::TagType;

    // The most tags one category lists.
    static constexpr int kTagButtons = 9;
    static constexpr float kExpandDuration = 0.4f;
    // Said when a tag is pressed before its questions have arrived.
    static constexpr const char* kLoadingKey = "The questions are still loading. Please try again in a moment.";
    // Paths from the home screen's root, for tests and the bot.
    static constexpr const char* kPath = "Content/Select";
    static constexpr const char* kHeaderPath = "Content/Select/Category";
    // The drop-down (the veil and the list) lives here while closed; open, it moves to the
    // home drop-down layer over the screens, under popups, lessons and the gem counter
    // (`DropDown()` finds it wherever it is).
    static constexpr const char* kDropDownPath = "Content/Select/DropDown";
    // From the drop-down, category c's button is "List/Viewport/Content/<name of c>".
    // Tag button i is "Content/Select/Tags/Tag<i>", its edit button ".../Edit", its sample
    // ".../Example" and the geometry tag's picture ".../Picture".

    // Builds the layout under the home screen's content and returns its controller.
    static HomeSelectContent* Build(Engine::GameObject* content);

    CategoryType CurrentCategory() const { return currentCategory; }
    // Raises OnCategoryChanged only when it changes.
    void SetCurrentCategory(CategoryType value);
    Engine::Event<CategoryType>& OnCategoryChanged() { return onCategoryChanged; }
    bool IsExpand() const { return isExpand; }
    Engine::GameObject* DropDown() const { return dropDown.get(); }
    Engine::GameObject* FindCategoryButton(CategoryType type) const;
    Engine::ScrollRect* CategoryScroll() const { return scrollRect.get(); }
    // The content offset that brings the current category's button into view: `buttonY` is
    // its anchored top (zero or below), `topPadding` the list's, `scrollRange` how far the
    // content reaches below the viewport.
    static float LocateOffset(float buttonY, float topPadding, float scrollRange);
    // The object all tag buttons' shine follows.
    Engine::GameObject* ShinySource() const { return shinySource.get(); }
    // The button of the tag when the current category shows it.
    Engine::GameObject* FindTagButton(TagType tag) const;
    // The edit button the difficulty lesson points at: that of the tag the player stopped
    // being asked about, else the first one shown; null when none is shown.
    Engine::GameObject* FindGuideEditButton() const;

    // Input on the selection; off from the start until the first guide check has waited
    // for the buttons to appear.
    void EnableInteractable();
    void DisableInteractable();
    bool IsInteractable() const;
    // Run each time home is shown with nothing due over it: waits for the buttons, turns
    // input on and shows the difficulty lesson when it is due.
    void CheckGuide();
    static constexpr double kButtonShowSeconds = 0.5;
    // A tag button's shrink, and again its growth, when the category changes.
    static constexpr float kTagFlipSeconds = 0.25f;
    static constexpr float kHiddenScale = 0.0001f;

    // Bound in the layout.
    void OnClickExpand();
    void OnClickCategoryButton(CategoryType type);
    void OnClickTag(int index);
    void OnClickEdit(int index);

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    struct TagParts {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::Image> background;
        Engine::Ref<GameFramework::Localization::LocalizationText> name;
        Engine::Ref<Engine::Text> example;
        Engine::Ref<Game::TextImageReplace> exampleReplace;
        Engine::Ref<Engine::GameObject> picture;
        Engine::Ref<Engine::GameObject> edit;
        TagType tag = TagType::Normal;
        bool enable = false;
        Engine::Tween tween;
    };
    struct CategoryParts {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::Image> background;
        Engine::Ref<Engine::Text> label;
    };
    // Index 0 a category that is not the current one, 1 the current one.
    static const std::array<const char*, 2> kCategoryBackgrounds;
    static const std::array<Engine::Color, 2> kCategoryTextColors;

    void CategoryChanged(CategoryType type);
    void LanguageChanged();
    Engine::Routine WaitForButtons();
    Engine::Routine GuideCheck();
    void UpdateTags(const std::vector<TagType>& tags);
    // Shows button `index` as its tag (or hides it), then grows it after `delay`.
    void ShowTag(std::size_t index, float delay);
    Engine::Routine HoldInputWhileTagsMove();
    void ApplyInput();
    void OpenDifficulty(TagType tag);
    Engine::Routine Expand();
    void Collapse();
    Engine::Routine Locate();
    // Moves the drop-down over everything while it is open, and back under the selection.
    void CategoryExpand();
    void CategoryCollapse();
    void StartShine();
    void FadeVeil(float alpha);
    void PlayTag(TagType tag);

    Engine::Ref<Engine::CanvasGroup> inputGroup;
    Engine::Ref<GameFramework::Localization::LocalizationText> headerText;
    Engine::Ref<Engine::Image> headerIcon;
    Engine::Ref<Engine::GameObject> dropDown;
    Engine::Ref<Engine::CanvasGroup> dropDownGroup;
    Engine::Ref<Engine::GameObject> list;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::GameObject> shinySource;
    Engine::Tween shineTween;
    Engine::RoutineHandle expandRoutine;
    std::map<CategoryType, CategoryParts> categoryButtons;
    std::vector<TagParts> tagButtons;
    CategoryType currentCategory = CategoryType::Normal;
    Engine::Event<CategoryType> onCategoryChanged;
    bool isExpand = false;
    Engine::Tween expandTween;
    Engine::Tween veilTween;
    Engine::Ref<Engine::CanvasGroup> veilGroup;
    bool buttonShowCompleted = false;
    bool inputWanted = true;
    int tagsMoving = 0;
    Engine::RoutineHandle checkGuide;
};

}  // namespace Brindle::UI::View
