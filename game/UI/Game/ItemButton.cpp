/*
 * Draws one item button from a few stored values: each value setter stores its input and calls
 * UpdateUI, which works out label, gem icon, colours and background afresh. The button controller
 * is looked up on first need, and its state changes lead back into the same redraw.
 */
#include "game/UI/Game/ItemButton.h"

#include <cstdio>

namespace Brindle::UI::Game {

void ItemButton::OnInitialize() { TakeButtonController(); UpdateUI(); }

void ItemButton::TakeButtonController() {
    // Runs from both OnInitialize and SetInteractable, whichever comes first; once a controller is
    // held, this return keeps the listener from being added twice.
    if (buttonController) return;
    auto* controller = gameObject()->GetComponentInChildren<ButtonController>(true);
    if (!controller) return;
    InitializeObject(controller);
    buttonController = controller;
    controller->OnStateChanged().Add([this](ButtonController*, ButtonController::ButtonState) { UpdateUI(); }, this);
}

void ItemButton::SetPrice(std::int32_t value) { price = value; UpdateUI(); }
void ItemButton::SetCount(std::int32_t value) { count = value; UpdateUI(); }
void ItemButton::SetReward(std::int32_t value) { reward = value; UpdateUI(); }
void ItemButton::SetAffordable(bool value) {
    if (affordable == value) return;
    affordable = value;
    UpdateUI();
}

bool ItemButton::PriceGreyed() const {
    if (!Interactable()) return true;
    // Only a price shown (none held, not a reward) can be out of reach.
    return reward <= 0 && count <= 0 && !affordable;
}

bool ItemButton::Interactable() const {
    auto* controller = buttonController.get();
    // With no controller found the button counts as usable, so greying then depends on the price
    // alone.
    return controller ? controller->Interactable() : true;
}

void ItemButton::SetInteractable(bool value) {
    TakeButtonController();
    if (auto* controller = buttonController.get()) controller->SetInteractable(value);
    UpdateUI();
}

std::string ItemButton::CountText() const {
    char text[32];
    // Reward outranks count, and count outranks price: reward 10, count 2, price 30 reads "+10";
    // with reward 0 it shows the 2 held, and with both at 0 it reads "30".
    if (reward > 0) std::snprintf(text, sizeof text, "+%d", static_cast<int>(reward));
    else if (count > 0) std::snprintf(text, sizeof text, "\u00D7%d", static_cast<int>(count));
    else std::snprintf(text, sizeof text, "%d", static_cast<int>(price));
    return text;
}

bool ItemButton::GemIconShown() const { return reward > 0 || count <= 0; }

void ItemButton::UpdateUI() {
    // A price out of reach greys the whole button, as an unusable one is: a greyish number
    // on the bright button alone does not read as "too few gems".
    const std::size_t index = PriceGreyed() ? 1 : 0;
    const std::size_t priceIndex = index;
    if (auto* text = textCount.get()) {
        text->SetText(CountText());
        text->SetColor(textColors[priceIndex]);
    }
    if (auto* gem = imageGem.get()) {
        gem->gameObject()->SetActive(GemIconShown());
        gem->SetColor(imageColors[priceIndex]);
    }
    if (auto* background = imageBackground.get()) {
        // An unset sprite leaves the current background in place.
        if (backgroundSprites[index]) background->SetSprite(backgroundSprites[index]);
    }
    if (auto* icon = imageIcon.get(); icon && enableIconColor) icon->SetColor(imageColors[index]);
}

void ItemButton::SetText(const std::string& text) {
    // Lasts only until the next UpdateUI, which writes CountText again.
    if (auto* t = textCount.get()) t->SetText(text);
}

void ItemButton::EnableIconColor() {
    if (auto* icon = imageIcon.get()) icon->SetColor(Engine::Color::White());
    // Set before UpdateUI, which skips the icon while the flag is false.
    enableIconColor = true;
    UpdateUI();
}

void ItemButton::DisableIconColor() {
    if (auto* icon = imageIcon.get()) icon->SetColor(Tools::Palette::Greyed);
    // From here redraws leave the icon grey, even when the button becomes usable, until
    // EnableIconColor.
    enableIconColor = false;
}

}  // namespace Brindle::UI::Game
