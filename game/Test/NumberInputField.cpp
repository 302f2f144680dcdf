/*
 * Edits a short signed number as text while the field has the keyboard. Typed text passes through
 * SetText, Number converts the result, and Focus and Blur move the shared focus pointer and the
 * text input request together.
 */
#include "game/Test/NumberInputField.h"

#include <charconv>

#include "engine/core/Input.h"

namespace Brindle::Test {

void NumberInputField::SetText(std::string text) {
    value.clear();
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '-' && value.empty();
        // The sign does not use up a digit: "-12" counts as two.
        const std::size_t digits = value.size() - (!value.empty() && value[0] == '-' ? 1 : 0);
        if ((digit && digits < kMaxDigits) || sign) value += c;
    }
    Refresh();
}

std::int32_t NumberInputField::Number() const {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Empty text, a lone "-" or a value beyond 32 bits gives 0.
    return error == std::errc() && end == value.data() + value.size() ? number : 0;
}

void NumberInputField::Focus() {
    // The old field must blur while the pointer still names it, or its Blur would return early and
    // leave its caret showing.
    if (focused && focused != this) focused->Blur();
    focused = this;
    Engine::Input::SetTextInputWanted(true);
    Refresh();
}

void NumberInputField::Blur() {
    if (focused != this) return;
    focused = nullptr;
    Engine::Input::SetTextInputWanted(false);
    Refresh();
}

void NumberInputField::OnPointerClick(const Engine::PointerEventData&) { Focus(); }

void NumberInputField::Update() {
    if (!IsFocused()) return;
    using Engine::Input;
    using Engine::Key;
    if (!Input::TypedText().empty()) SetText(value + Input::TypedText());
    if (Input::GetKeyDown(Key::Backspace) && !value.empty()) {
        value.pop_back();
        Refresh();
    }
    if (Input::GetKeyDown(Key::Enter)) Blur();
}

void NumberInputField::OnDisable() { Blur(); }

// Keeps the focus pointer from outliving the field.
void NumberInputField::OnDestroy() { Blur(); }

void NumberInputField::Refresh() {
    if (!textComponent) return;
    // The caret shows which field has the keyboard.
    textComponent->SetText(IsFocused() ? value + "|" : (value.empty() ? "0" : value));
}

}  // namespace Brindle::Test
