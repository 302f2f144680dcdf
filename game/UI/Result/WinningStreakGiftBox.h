#pragma once
// One of the three small gift boxes on the streak bar: its threshold below it, and a look
// for each state: waiting (Normal), reached and about to open (CanCollect, its light
// picture), opened (Collected, grey with a check mark).
#include <array>
#include <cstdint>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/tween/Sequence.h"

namespace Brindle::UI::Result {

class WinningStreakGiftBox : public GameFramework::GameFrameworkBehaviour {
public:
    enum class State { Normal = 0, CanCollect = 1, Collected = 2 };

    static constexpr Engine::Color kCollectedColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr float kMarkDuration = 0.25f;

    // Layout references: the picture, the normal and light sprite of each index, the label,
    // and the check mark (its picture is filled, its group faded).
    void SetImage(Engine::Image* value) { image = value; }
    void SetSprites(std::array<Engine::SpritePtr, 3> normal, std::array<Engine::SpritePtr, 3> lit) {
        normalSprites = std::move(normal);
        lightSprites = std::move(lit);
    }
    void SetText(Engine::Text* value) { text = value; }
    void SetMark(Engine::Image* markImage, Engine::CanvasGroup* markGroup) {
        mark = markImage;
        markAlpha = markGroup;
    }

    int Index() const { return index; }
    void SetIndex(int value);
    State CurrentState() const { return state; }
    // Nothing when the state is unchanged; `immediate` skips the check mark's animation.
    void SetState(State value, bool immediate = false);
    // The threshold shown under the box.
    void SetNumber(std::int32_t value);
    bool MarkShown() const;

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void Apply();
    void ShowMark(bool show, bool immediate);

    int index = 0;
    State state = State::Normal;
    Engine::Ref<Engine::Image> image;
    std::array<Engine::SpritePtr, 3> normalSprites;
    std::array<Engine::SpritePtr, 3> lightSprites;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Image> mark;
    Engine::Ref<Engine::CanvasGroup> markAlpha;
    Engine::Sequence markSequence;
    bool markShown = false;
};

}  // namespace Brindle::UI::Result
