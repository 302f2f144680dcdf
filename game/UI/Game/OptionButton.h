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

    // The layout's parts, handed over by the template in one call and checked on initialise.
    // imageMark is the check or cross beside a judged option, so that right and wrong do not
    // rest on colour alone.
    struct Parts {
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::Image> imageBackground;
        Engine::Ref<Engine::Text> textIndex;
        Engine::Ref<Engine::Text> textOption;
        Engine::Ref<Engine::Image> imageMark;
        template <typename V>
        void Fields(V& v) {
            v("button", button);
            v("imageBackground", imageBackground);
            v("textIndex", textIndex);
            v("textOption", textOption);
            v("imageMark", imageMark);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    // One per state.
    void SetSprites(std::array<Engine::SpritePtr, 4> s) { sprites = std::move(s); }
    // [check, cross]
    void SetMarkSprites(Engine::SpritePtr check, Engine::SpritePtr cross) {
        markSprites = {std::move(check), std::move(cross)};
    }
    // [enabled, disabled]
    void SetTextColors(Engine::Color enabled, Engine::Color disabled) { textColors = {enabled, disabled}; }

    Engine::Button* GetButton() const { return parts.button.get(); }
    // The check or cross beside the option; inactive while the option is not judged.
    Engine::Image* ImageMark() const { return parts.imageMark.get(); }
    const Core::Option& Option() const { return option; }
    bool Enable() const { return currentState != State::Disabled; }
    State CurrentState() const { return currentState; }
    Engine::Text* TextOption() const { return parts.textOption.get(); }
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

    Parts parts;
    int textOptionMaxSize = 0;  // the option text's size as the layout gave it
    std::array<Engine::SpritePtr, 4> sprites{};
    std::array<Engine::SpritePtr, 2> markSprites{};
    std::array<Engine::Color, 2> textColors{Engine::Color::White(), Engine::Color::White()};
    Engine::Sequence sequence;
    State currentState = State::Normal;
    int index = 0;
    Core::Option option;
};

}  // namespace Brindle::UI::Game
