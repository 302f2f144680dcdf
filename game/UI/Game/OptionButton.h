#pragma once
// One answer button of the game screen: its letter ("A:") and option text, a background per
// state (normal, right, wrong, removed by the hint), and a flip when its content changes.
// A removed option folds away and refuses touches until the next question unfolds it.
#include <array>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "Runtime/Core/Option.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"

namespace Brindle::UI::Game {

class OptionButton : public GameFramework::GameFrameworkBehaviour {
public:
    enum class State { Normal = 0, Valid = 1, Invalid = 2, Disabled = 3 };

    static constexpr const char* kEmptyOption = "{Empty}";

    // Layout references.
    void SetButton(Engine::Button* b) { button = b; }
    void SetImageBackground(Engine::Image* i) { imageBackground = i; }
    void SetTextIndex(Engine::Text* t) { textIndex = t; }
    void SetTextOption(Engine::Text* t) { textOption = t; }
    // One per state.
    void SetSprites(std::array<Engine::SpritePtr, 4> s) { sprites = std::move(s); }
    // The mark beside a judged option: a check on the right one, a cross on a wrong one, so
    // that right and wrong do not rest on colour alone.
    void SetMark(Engine::Image* image, Engine::SpritePtr check, Engine::SpritePtr cross) {
        imageMark = image;
        markSprites = {std::move(check), std::move(cross)};
    }
    // [enabled, disabled]
    void SetTextColors(Engine::Color enabled, Engine::Color disabled) { textColors = {enabled, disabled}; }

    Engine::Button* GetButton() const { return button.get(); }
    // The check or cross beside the option; inactive while the option is not judged.
    Engine::Image* ImageMark() const { return imageMark.get(); }
    const Core::Option& Option() const { return option; }
    bool Enable() const { return currentState != State::Disabled; }
    State CurrentState() const { return currentState; }
    Engine::Text* TextOption() const { return textOption.get(); }
    // Whether a shown option text is made of operator and relation signs only ("×, −", "<").
    static bool IsSymbolText(const std::string& text);
    int Index() const { return index; }
    // A placeholder: not the answer and the text "{Empty}".
    bool IsPlaceholder() const { return !option.isAnswer && option.text == kEmptyOption; }

    void OnClick();
    void SetOption(int newIndex, const Core::Option& newOption);
    void SetIndex(int newIndex) { index = newIndex; }
    void SetState(State state, bool force = false);
    void UpdateContent();

    // The letter label and the option text as shown ("A:", "2, 3").
    static std::string Letter(int index);
    static std::string DisplayText(const std::string& text);

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void Flip(bool unfold);

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> imageBackground;
    Engine::Ref<Engine::Text> textIndex;
    Engine::Ref<Engine::Text> textOption;
    int textOptionMaxSize = 0;  // the option text's size as the layout gave it
    std::array<Engine::SpritePtr, 4> sprites{};
    Engine::Ref<Engine::Image> imageMark;
    std::array<Engine::SpritePtr, 2> markSprites{};
    std::array<Engine::Color, 2> textColors{Engine::Color::White(), Engine::Color::White()};
    Engine::Sequence sequence;
    State currentState = State::Normal;
    int index = 0;
    Core::Option option;
};

}  // namespace Brindle::UI::Game
