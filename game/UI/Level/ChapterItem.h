#pragma once
// One row of the level map: a chapter of four levels. Collapsed it shows the chapter's name
// and level range; expanded (one row at a time) it also shows its four level buttons. Rows
// are pooled by the chapter list and filled again whenever they show another chapter.
#include <array>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Button.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/LayoutElement.h"
#include "game/UI/Level/LevelItem.h"

namespace Brindle::UI::Level {

class ChapterScrollArea;

class ChapterItem : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr int kLevelCount = 4;
    static constexpr float collapseHeight = 186.0f;
    static constexpr float expandHeight = 616.0f;
    static constexpr float itemAnimationDuration = 0.5f;

    enum class State { Expand = 0, Collapse = 1 };
    struct Data {
        State state = State::Collapse;
        // From 0.
        int index = 0;
        bool isUnlock = false;
        std::array<LevelItem::Data, kLevelCount> datas{};
        bool operator==(const Data&) const = default;
    };

    // Layout references.
    void SetLayoutElement(Engine::LayoutElement* e) { layoutElement = e; }
    void SetCanvasGroup(Engine::CanvasGroup* g) { canvasGroup = g; }
    void SetImageBackgroundCollapse(Engine::Image* i) { imageBackgroundCollapse = i; }
    void SetImageBackgroundExpand(Engine::Image* i) { imageBackgroundExpand = i; }
    void SetButton(Engine::Button* b) { button = b; }
    void SetTextChapter(Engine::Text* t) { textChapter = t; }
    void SetTextLevel(Engine::Text* t) { textLevel = t; }
    void SetGroupLock(Engine::CanvasGroup* g) { groupLock = g; }
    void SetImageExpand(Engine::Image* i) { imageExpand = i; }
    void SetGroupExpand(Engine::CanvasGroup* g) { groupExpand = g; }
    void SetLevelItem(int i, LevelItem* item);
    // 0 unlocked, 1 locked.
    void SetBackgrounds(std::array<Engine::SpritePtr, 2> sprites) { backgrounds = std::move(sprites); }
    // Each: 0 expanded, 1 collapsed.
    void SetTextColors(std::array<Engine::Color, 2> colors) { textColors = colors; }
    void SetImageColors(std::array<Engine::Color, 2> colors) { imageColors = colors; }
    void SetAlphas(std::array<float, 2> values) { alphas = values; }
    // Also links the level buttons.
    void SetScrollArea(ChapterScrollArea* area);

    const Data& GetData() const { return data; }
    // The state only (the chapter list changed it); ToState shows it.
    void SetState(State state) { data.state = state; }
    LevelItem* GetLevelItem(int i) const;
    Engine::Button* GetButton() const { return button.get(); }
    Engine::Text* TextChapter() const { return textChapter.get(); }
    Engine::Text* TextLevel() const { return textLevel.get(); }
    bool IsAnimating() const { return sequence.IsActive(); }

    void UpdateData(const Data& value);
    // Bound to the row's button: expands a collapsed row, collapses the expanded one.
    void OnClick();
    // Animates to the expanded or collapsed look; `immediate` shows the end at once.
    void ToState(bool isExpand, bool immediate);
    // The row went back to the pool: a running animation stops where it is.
    void StopAnimation();

protected:
    void OnDestroy() override;

private:
    void UpdateUI();
    // The look at the end of ToState, set directly.
    void ApplyState(bool isExpand);

    Engine::Ref<Engine::LayoutElement> layoutElement;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> imageBackgroundCollapse;
    Engine::Ref<Engine::Image> imageBackgroundExpand;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> textChapter;
    Engine::Ref<Engine::Text> textLevel;
    Engine::Ref<Engine::CanvasGroup> groupLock;
    Engine::Ref<Engine::Image> imageExpand;
    Engine::Ref<Engine::CanvasGroup> groupExpand;
    std::array<Engine::Ref<LevelItem>, kLevelCount> levelItems;
    std::array<Engine::SpritePtr, 2> backgrounds;
    std::array<Engine::Color, 2> textColors{Engine::Color::White(), Engine::Color::White()};
    std::array<Engine::Color, 2> imageColors{Engine::Color::White(), Engine::Color::White()};
    std::array<float, 2> alphas{1.0f, 1.0f};
    Data data;
    Engine::Ref<ChapterScrollArea> scrollArea;
    Engine::Sequence sequence;
};

}  // namespace Brindle::UI::Level
