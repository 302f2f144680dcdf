#pragma once
// One level button of an expanded chapter row: its number, a state icon (locked, unlocked,
// current) and a label that greys out when the level cannot be played yet.
#include <array>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"

namespace Brindle::UI::Level {

class ChapterScrollArea;

class LevelItem : public GameFramework::GameFrameworkBehaviour {
public:
    enum class State { Lock = 0, Unlock = 1, Current = 2 };
    struct Data {
        State state = State::Lock;
        // Within the tag, from 0.
        int index = 0;
        bool operator==(const Data&) const = default;
    };

    // Layout references.
    void SetButton(Engine::Button* b) { button = b; }
    void SetTextLevel(Engine::Text* t) { textLevel = t; }
    void SetImageUnlock(Engine::Image* i) { imageUnlock = i; }
    // 0: takes input, 1: does not.
    void SetTextColors(std::array<Engine::Color, 2> colors) { textColors = colors; }
    // By state: 0 locked, 1 unlocked, 2 current.
    void SetUnlockSprites(std::array<Engine::SpritePtr, 3> sprites) { unlockSprites = std::move(sprites); }
    void SetScrollArea(ChapterScrollArea* area);

    const Data& GetData() const { return data; }
    Engine::Button* GetButton() const { return button.get(); }
    Engine::Text* TextLevel() const { return textLevel.get(); }

    void UpdateData(const Data& value);
    // Bound to the button.
    void OnClick();

private:
    void UpdateUI();

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> textLevel;
    Engine::Ref<Engine::Image> imageUnlock;
    std::array<Engine::Color, 2> textColors{Engine::Color::White(), Engine::Color::White()};
    std::array<Engine::SpritePtr, 3> unlockSprites;
    Data data;
    Engine::Ref<ChapterScrollArea> scrollArea;
};

}  // namespace Brindle::UI::Level
