#pragma once
// A number typed in: a tap gives the field the keyboard (an on-screen one on a phone), digits
// and a leading minus are taken, Backspace takes the last one back, Enter or a tap on
// another field ends the entry. The number is 0 while the text is empty or no number.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/PointerEvents.h"
#include "engine/render/Text.h"

namespace Brindle::Test {

class NumberInputField : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr std::size_t kMaxDigits = 7;

    void SetTextComponent(Engine::Text* value) { textComponent = value; }
    const std::string& text() const { return value; }
    void SetText(std::string text);
    std::int32_t Number() const;

    bool IsFocused() const { return focused == this; }
    void Focus();
    void Blur();
    static NumberInputField* Focused() { return focused; }

    void OnPointerClick(const Engine::PointerEventData& e) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();

    Engine::Text* textComponent = nullptr;
    std::string value;
    static inline NumberInputField* focused = nullptr;
};

}  // namespace Brindle::Test
