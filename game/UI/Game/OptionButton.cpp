/*
 * Runs one answer button from new option to judged click. SetOption and SetIndex only store data;
 * UpdateContent draws from index, option and currentState, so a caller sets the option first and
 * the state after it. SetState redraws at once for a judged or removed option, while the normal
 * state folds the button, swaps the content at zero height and unfolds it. A click sets the
 * verdict, plays its sound, spawns the reward if right, and then passes the option to the game.
 */
#include "game/UI/Game/OptionButton.h"

#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/Audio/AudioController.h"
#include "game/ConstValue.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/GemSpawner.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Game {

// Index 0 gives 'A' and 2 gives 'C'; the label is a capital letter for 0 to 25.
std::string OptionButton::Letter(int index) {
    // French sets a space before the colon.
    return Localization::LocalizationSystem::FormatText("Option {letter}",
                                                        {std::string(1, static_cast<char>('A' + index))}, "{0}:");
}

// The bar separates the parts of an answer with several blanks: "2|3" is shown as "2, 3".
std::string OptionButton::DisplayText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '|') out += ", ";
        else out.push_back(c);
    }
    return out;
}

// Consumes the text sign by sign, so "×, −" passes and "-3" fails at the digit. Comma and space
// count as signs because DisplayText puts them between parts.
bool OptionButton::IsSymbolText(const std::string& text) {
    static const char* const kSigns[] = {"+", "\u2212", "-", "\u00D7", "\u00F7", "<", ">", "=", ",", " "};
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t matched = 0;
        for (const char* sign : kSigns) {
            const std::size_t n = std::char_traits<char>::length(sign);
            // Compares whole byte sequences, as some signs take two or three bytes; compare stops
            // at the end of the text.
            if (text.compare(i, n, sign) == 0) {
                matched = n;
                break;
            }
        }
        if (matched == 0) return false;
        i += matched;
    }
    return true;
}

void OptionButton::OnInitialize() {
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    parts.button->onClick.Add(this, &OptionButton::OnClick);
    UpdateContent();
}

void OptionButton::OnDestroy() {
    // The flip's callback captures this, so it must not outlive the button.
    KillTween(sequence);
}

void OptionButton::OnClick() {
    auto* audio = SystemManager::Audio();
    if (option.isAnswer) {
        SetState(State::Valid);
        if (audio) audio->PlaySound(Audio::SoundType::OptionRight);
        Player::GemSpawner::Spawn(transform().position(), 1, ConstValue::optionValidReward);
    } else {
        SetState(State::Invalid);
        if (audio) audio->PlaySound(Audio::SoundType::OptionMistake);
    }
    if (auto* system = SystemManager::GameSystem()) system->Game().SelectOption(option);
}

void OptionButton::SetOption(int newIndex, const Core::Option& newOption) {
    index = newIndex;
    option = newOption;
}

void OptionButton::SetState(State state, bool force) {
    // A button that is already Normal needs force to flip to a new option.
    if (state == currentState && !force) return;
    currentState = state;
    if (state == State::Normal) {
        Flip(true);
        return;
    }
    // A flip cut short can leave the height at any value down to zero, so full scale is restored
    // before the verdict is drawn.
    KillTween(sequence);
    transform().SetLocalScale(1.0f);
    UpdateContent();
    if (state == State::Disabled) Flip(false);
}

void OptionButton::Flip(bool unfold) {
    auto& rect = transform();
    auto& s = ResetSequence(sequence);
    s.SetLink(std::weak_ptr<const void>(gameObject()->LivenessToken()));
    s.Append(Engine::TweenScale(rect, Engine::Vec3{1, 0, 1}, 0.1f).SetEase(Engine::Ease::InOutSine));
    // Reads the state when the fold ends, not when the flip was built.
    s.AppendCallback([this] { UpdateContent(); });
    if (unfold && currentState != State::Disabled) {
        s.Append(Engine::TweenScale(rect, Engine::Vec3{1, 1, 1}, 0.1f).SetEase(Engine::Ease::InOutSine));
    }
}

void OptionButton::UpdateContent() {
    const auto state = static_cast<std::size_t>(currentState);
    if (sprites[state]) parts.imageBackground->SetSprite(sprites[state]);
    parts.button->SetInteractable(currentState != State::Disabled);
    const bool judged = currentState == State::Valid || currentState == State::Invalid;
    const auto& sprite = markSprites[currentState == State::Valid ? 0 : 1];
    if (judged && sprite) parts.imageMark->SetSprite(sprite);
    parts.imageMark->gameObject()->SetActive(judged && sprite);
    const auto& color = textColors[currentState == State::Disabled ? 1 : 0];
    parts.textIndex->SetColor(color);
    parts.textIndex->SetText(Letter(index));
    auto* t = parts.textOption.get();
    t->SetColor(color);
    const std::string shown = DisplayText(option.text);
    // Operator and relation signs are small glyphs: drawn larger, they read as well as
    // the numbers of the other questions.
    if (textOptionMaxSize == 0) textOptionMaxSize = t->bestFit() ? t->bestFitMaxSize() : t->fontSize();
    // Computed from the stored layout size, so repeated redraws do not compound: 40 gives 60 each
    // time, not 60 and then 90.
    const int size = IsSymbolText(shown) ? textOptionMaxSize * 3 / 2 : textOptionMaxSize;
    if (t->bestFit()) t->SetBestFitMaxSize(size);
    else t->SetFontSize(size);
    t->SetText(shown);
}

}  // namespace Brindle::UI::Game
