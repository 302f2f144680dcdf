#pragma once
// The streak count line of the result screens ("Winning streak: 5", the number in its own
// colour and size). It counts from the count the previous result screen showed to the new
// one; on a win a "+N" label rises from the number and its digits sparkle. Without a streak
// before, the line shows an invitation (the key given to SetIsWin) instead of a count.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/Localization/LocalizationText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Brindle::UI::Result {

class WinningStreakText : public GameFramework::GameFrameworkBehaviour {
public:
    static constexpr float kDuration = 0.5f;
    static constexpr float kLabelRise = 50;
    static constexpr float kLabelLift = 35;
    static constexpr float kLabelDuration = 1.25f;

    using ObjectTemplate = std::function<Engine::GameObject*(Engine::GameObject* parent)>;

    // The layout's part, handed over by the template and checked on initialise: the localized
    // line (its key holds the count as insert value).
    struct Parts {
        Engine::Ref<GameFramework::Localization::LocalizationText> text;
        template <typename V>
        void Fields(V& v) {
            v("text", text);
        }
    };
    void SetParts(Parts p) { parts = std::move(p); }
    // The number's colour and size, the "+N" label template and the sparkle template.
    void SetNumberStyle(Engine::Color color, int size) {
        numberColor = color;
        numberSize = size;
    }
    void SetAddTemplate(ObjectTemplate value) { textAddTemplate = std::move(value); }
    void SetParticleTemplate(ObjectTemplate value) { particleTemplate = std::move(value); }

    // hasWin false: the line shows `key` and no count.
    void SetIsWin(bool hasWin, const std::string& key);
    // Moves to the snapshot count; returns the seconds it takes.
    float UpdateUI(bool isWin);

    // State, for tests.
    std::int32_t CurrentCount() const { return currentCount; }
    std::int32_t ShownCount() const { return shownCount; }
    bool HasWinningStreak() const { return hasWinningStreak; }
    // The key the line shows now.
    std::string Key() const { return parts.text->Key(); }
    const std::vector<Engine::Vec2>& DigitPositions() const { return digitPositions; }
    // The "+N" labels still rising.
    std::vector<std::string> RisingLabels() const;

    // The insert value that shows `value` in the number's colour and size.
    std::string NumberMarkup(std::int32_t value) const;

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    static std::int32_t SnapshotCount();
    void UpdateText(float time, std::int32_t from, std::int32_t to);
    void Write(std::int32_t value);
    Engine::Routine MeasureDigits();
    void ShowAddLabel(std::int32_t difference);

    Parts parts;
    Engine::Color numberColor = Engine::Color::White();
    int numberSize = 60;
    ObjectTemplate textAddTemplate;
    ObjectTemplate particleTemplate;
    std::int32_t currentCount = 0;
    std::int32_t shownCount = 0;
    bool hasWinningStreak = true;
    Engine::Tween countTween;
    Engine::RoutineHandle measure;
    std::vector<Engine::Vec2> digitPositions;
    std::vector<Engine::Ref<Engine::GameObject>> labels;
    std::vector<Engine::Sequence> labelSequences;
};

}  // namespace Brindle::UI::Result
