#pragma once
// The parts the result screens' templates share: elements that pop or fade in, the streak
// line and bar, the gift boxes, the gift gem, the level chip, the reward buttons and the
// empty native slot.
#include <string>

#include "GameFramework/Runtime/UI/UIElementController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Text.h"
#include "engine/ui/ParticleBurst.h"
#include "game/Tools/LabelRole.h"
#include "game/UI/Result/GiftBox.h"
#include "game/UI/Result/WinningStreakGiftBox.h"
#include "game/UI/Result/WinningStreakProgress.h"
#include "game/UI/Result/WinningStreakText.h"

namespace GameFramework::Localization {
class LocalizationText;
}

namespace Brindle::UI::Result {

class ResultTemplates {
public:
    static constexpr const char* kNativeSlotName = "NativeAdSlot";
    static constexpr float kStreakBarWidth = 760;

    // The object as an element of the screen: hidden until shown, popping (scale and
    // opacity) or fading in and out.
    static GameFramework::UI::UIElementController* PopElement(Engine::GameObject* object);
    static GameFramework::UI::UIElementController* FadeElement(Engine::GameObject* object);

    // The headline ribbon with its localized text: orange for a win, red for a loss.
    static Engine::GameObject* Banner(Engine::GameObject* parent, const std::string& key, Engine::Vec2 position,
                                      bool lost = false);
    // A blue chip with "Level n".
    static GameFramework::Localization::LocalizationText* LevelChip(Engine::GameObject* parent, Engine::Vec2 position);

    // The streak line ("Winning streak: 5") and the streak bar with its three boxes.
    static WinningStreakText* StreakText(Engine::GameObject* parent, Engine::Vec2 position);
    static WinningStreakProgress* StreakProgress(Engine::GameObject* parent, Engine::Vec2 position);

    // The big gift box that opens, and the gem that comes out of it.
    static GiftBox* BigGiftBox(Engine::GameObject* parent);
    static Engine::GameObject* GiftGem(Engine::GameObject* parent);
    // The parts of a gift gem.
    static Engine::Text* GiftGemCount(Engine::GameObject* gem);
    static GameFramework::Localization::LocalizationText* GiftGemTitle(Engine::GameObject* gem);

    // A coloured button with a video icon, a line of text and, for a reward, a gem. The
    // returned parts' label is the line of text.
    struct RewardButton {
        Engine::GameObject* root = nullptr;  // the element
        Engine::GameObject* button = nullptr;
        Engine::Text* label = nullptr;
        Engine::Text* amount = nullptr;  // "+60"; null without a gem amount
    };
    // The root is an element that pops in unless `element` is false (a button inside one).
    static RewardButton VideoButton(const std::string& name, Engine::GameObject* parent, Engine::Vec2 position,
                                    Engine::Vec2 size, const std::string& sprite, const std::string& key,
                                    bool withAmount, bool element = true);
    // A plain big button with a localized label.
    static RewardButton TextButton(const std::string& name, Engine::GameObject* parent, Engine::Vec2 position,
                                   Engine::Vec2 size, const std::string& sprite, const std::string& key,
                                   bool element = true);

    // The empty, named place a native ad would fill.
    static Engine::GameObject* NativeSlot(Engine::GameObject* parent);

    // Confetti falling over the whole width.
    static Engine::ParticleBurst* Celebration(Engine::GameObject* parent);
};

}  // namespace Brindle::UI::Result
