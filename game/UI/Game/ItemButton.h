#pragma once
// An item button of the game screen: its icon, and the count held ("×2"), the gem price
// when none is held, or the gems a reward button grants ("+50"). Greyed while the button
// does not take input.
#include <array>
#include <cstdint>
#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "game/Tools/Palette.h"

namespace Brindle::UI::Game {

class ItemButton : public GameFramework::GameFrameworkBehaviour {
public:
    using ButtonController = GameFramework::UI::ButtonController;

    // Layout references.
    void SetImageBackground(Engine::Image* image) { imageBackground = image; }
    void SetImageIcon(Engine::Image* image) { imageIcon = image; }
    void SetTextCount(Engine::Text* text) { textCount = text; }
    void SetImageGem(Engine::Image* image) { imageGem = image; }
    Engine::Image* ImageBackground() const { return imageBackground.get(); }
    void SetBackgroundSprites(Engine::SpritePtr interactable, Engine::SpritePtr notInteractable) {
        backgroundSprites = {std::move(interactable), std::move(notInteractable)};
    }
    void SetImageColors(Engine::Color interactable, Engine::Color notInteractable) {
        imageColors = {interactable, notInteractable};
    }
    void SetTextColors(Engine::Color interactable, Engine::Color notInteractable) {
        textColors = {interactable, notInteractable};
    }

    ButtonController* GetButtonController() const { return buttonController.get(); }
    std::int32_t Price() const { return price; }
    void SetPrice(std::int32_t value);
    std::int32_t Count() const { return count; }
    void SetCount(std::int32_t value);
    std::int32_t Reward() const { return reward; }
    void SetReward(std::int32_t value);
    // Whether the gem balance pays the price; a price it cannot pay is shown greyed (the
    // button still takes the press, which then says why nothing happens).
    bool Affordable() const { return affordable; }
    void SetAffordable(bool value);
    // The button is greyed (background, icon, count and gem): not interactable, or a price
    // out of reach.
    bool PriceGreyed() const;
    // The button takes input (its own flag).
    bool Interactable() const;
    void SetInteractable(bool value);

    void UpdateUI();
    void SetText(const std::string& text);
    void EnableIconColor();
    void DisableIconColor();

    // What the count text shows now (tests).
    std::string CountText() const;
    bool GemIconShown() const;

protected:
    void OnInitialize() override;

private:
    void TakeButtonController();

    Engine::Ref<Engine::Image> imageBackground;
    Engine::Ref<Engine::Image> imageIcon;
    Engine::Ref<Engine::Text> textCount;
    Engine::Ref<Engine::Image> imageGem;
    std::array<Engine::SpritePtr, 2> backgroundSprites{};
    std::array<Engine::Color, 2> imageColors{Engine::Color::White(), Tools::Palette::DimmedPicture};
    std::array<Engine::Color, 2> textColors{Engine::Color::White(), Tools::Palette::DimmedLabel};
    Engine::Ref<ButtonController> buttonController;
    std::int32_t price = 0;
    std::int32_t count = 0;
    std::int32_t reward = 0;
    bool enableIconColor = true;
    bool affordable = true;
};

}  // namespace Brindle::UI::Game
