#pragma once
// Shows the current language's text for a key on the text widget of its own object, with
// positional insert values, optionally upper- or lower-cased, and refreshes on every change
// of language while it is enabled. A key the language lacks is logged ("Localization text
// missing.") and the widget keeps what it showed.
#include <string>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Text.h"

namespace GameFramework::Localization {

class LocalizationSystem;

class LocalizationText : public GameFrameworkBehaviour {
public:
    enum class TextType { Normal = 0, ToUpper = 1, ToLower = 2 };
    // Appended to a key for its singular entry, used when the only insert value is 1.
    static constexpr const char* kSingularSuffix = "#one";

    TextType GetTextType() const { return textType; }
    // Layout setting; applies from the next refresh.
    void SetTextType(TextType type) { textType = type; }

    const std::string& Key() const { return key; }
    // Refreshes only when the key differs from the stored one.
    void SetKey(const std::string& value);
    const std::vector<std::string>& InsertValues() const { return insertValues; }
    // Always refreshes.
    void SetInsertValues(std::vector<std::string> values);

    // The text widget of this object (looked up once, on first use).
    Engine::Text* Text();

    void UpdateText();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    TextType textType = TextType::Normal;
    std::string key;
    std::vector<std::string> insertValues;
    Engine::Ref<Engine::Text> text;
    LocalizationSystem* subscribed = nullptr;
};

}  // namespace GameFramework::Localization
