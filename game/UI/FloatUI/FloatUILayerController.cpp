/*
 * Keeps the gem counter and the back button that float over the views. Awake builds the layout if
 * there is none and finds or adds the canvas groups; OnInitialize then checks the parts, starts
 * both elements and ties the counter's text to the player's balance. Showing and hiding goes
 * through the two UI elements, while touch is controlled separately by canvas groups, one for the
 * whole layer and one for the counter. Taps are passed on to the view system.
 */
#include "game/UI/FloatUI/FloatUILayerController.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/render/CanvasGroup.h"
#include "game/Ads/AdsController.h"
#include "game/MainController.h"
#include "game/Player/GemSpawner.h"
#include "game/Player/PlayerManager.h"
#include "game/SystemManager.h"
#include "game/Tools/UiKit.h"
#include "game/UI/Ads/RewardVideoButton.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::FloatUI {

namespace {
// An element that fades in and out and takes input while shown.
GameFramework::UI::UIElementController* MakeElement(Engine::GameObject* object) {
    // The controllers are added to the same object that the element is then told to show, hide and
    // make interactable, so one object carries the whole behaviour.
    object->AddComponent<GameFramework::CanvasGroupController>();
    object->AddComponent<GameFramework::Animation::AlphaVisibleController>();
    auto* element = object->AddComponent<GameFramework::UI::UIElementController>();
    element->SetVisibleObject(object);
    element->SetInteractableObject(object);
    return element;
}
}  // namespace

void FloatUILayerController::Awake() {
    live = this;
    // A layout that is already set is kept. Building has to happen here, because OnInitialize
    // stops when a part is missing.
    if (!parts.gemCounter) BuildLayout();
    canvasGroup = gameObject()->GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* counter = parts.gemCounter.get();
    canvasGroupGemCounter = counter->GetComponent<Engine::CanvasGroup>();
    // A group of its own lets SetGemCounterEnable block touches on the counter while the back
    // button keeps working.
    if (!canvasGroupGemCounter) canvasGroupGemCounter = counter->AddComponent<Engine::CanvasGroup>();
}

void FloatUILayerController::BuildLayout() {
    auto* root = gameObject();

    // Anchored to the top right corner: with its centre at -175 and a width of 290, the counter
    // ends 30 short of the right edge.
    auto* counter = Tools::UiKit::Object("GemCounter", root, {1, 1}, {290, 100}, {-175, -78});
    // The counter takes taps without the press animation and the click sound.
    auto* button = Tools::UiKit::Stretched("Button", counter);
    Tools::UiKit::Button(button, {.sprite = "toast_background", .pressFeedback = false})
        .button->onClick.Add(this, &FloatUILayerController::OnClickGemCounter);
    auto* gem = Tools::UiKit::Object("Gem", button, {0, 0.5f}, {84, 84}, {58, 2});
    auto* gemImage = Tools::UiKit::AtlasImage(gem, "gem");
    auto* textObject = Tools::UiKit::Stretched("Text", button);
    // Stretched over the 290 by 100 button, this leaves a text area of 160 by 90. Moved 45 to the
    // right, it runs from 110 to 270, clear of the gem icon, which ends at 100.
    textObject->transform().SetSizeDelta({-130, -10});
    textObject->transform().SetAnchoredPosition({45, 0});
    auto* text = Tools::UiKit::Label(textObject, "", Tools::LabelRole::Counter);
    auto* counterElement = MakeElement(counter);

    // Mirrors the counter in the top left corner: 110 wide and centred at 85, it also keeps 30
    // from the edge.
    auto* back = Tools::UiKit::Object("Back", root, {0, 1}, {110, 110}, {85, -78});
    auto* backButton = Tools::UiKit::Stretched("Button", back);
    Tools::UiKit::Button(backButton, {.sprite = "icon_back"})
        .button->onClick.Add(this, &FloatUILayerController::OnClickBack);
    auto* backElement = MakeElement(back);

    // Flying gems are drawn above the counter.
    auto* spawner = Engine::GameObject::Create("GemSpawner", root);
    spawner->transform().Stretch();
    // The spawner covers the whole layer and lies on top, so without this it would catch the taps
    // meant for the counter and the back button.
    spawner->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    spawner->AddComponent<Player::GemSpawner>();

    // Assigned in one go after everything is built. The spawner is not among the parts, as nothing
    // in this class uses it again.
    parts = {.gemCounter = counter,
             .gemCounterButton = button,
             .imageGem = gemImage,
             .textGemCounter = text,
             .gemCounterUIController = counterElement,
             .backUIElementController = backElement};
}

Engine::GameObject* FloatUILayerController::GemTransform() const {
    auto* gem = parts.imageGem.get();
    // Null when the icon is missing, so callers must check before using it as a flight's target.
    return gem ? gem->gameObject() : nullptr;
}

void FloatUILayerController::OnInitialize() {
    if (!GameFramework::Wiring::Require(*this, parts)) return;
    InitializeObject(parts.gemCounterUIController.get());
    InitializeObject(parts.backUIElementController.get());
    if (auto* player = SystemManager::Player()) {
        // Written once straight away, so the counter shows the present balance without waiting for
        // the first change.
        UpdateGemCounterText(player->GemBalance());
        player->OnGemBalanceChanged().Add([this](std::int32_t value) { UpdateGemCounterText(value); }, this);
    }
}


void FloatUILayerController::UpdateGemCounterText(std::int32_t value) {
    parts.textGemCounter->SetText(std::to_string(value));
}

void FloatUILayerController::SetGemCounterShow(bool isShow, bool immediate) {
    auto* element = parts.gemCounterUIController->VisibleElement();
    // Without a visible element there is nothing to fade, and the request is dropped.
    if (!element) return;
    if (isShow) element->Show(immediate);
    else element->Hide(immediate);
}

void FloatUILayerController::SetBackShow(bool isShow, bool immediate) {
    auto* element = parts.backUIElementController->VisibleElement();
    if (!element) return;
    if (isShow) element->Show(immediate);
    else element->Hide(immediate);
}

void FloatUILayerController::SetGemCounterEnable(bool enable) {
    // Changes only whether touches reach the counter; it stays visible either way.
    if (auto* group = canvasGroupGemCounter.get()) group->SetBlocksRaycasts(enable);
}

void FloatUILayerController::EnableInteractable() {
    if (auto* group = canvasGroup.get()) group->SetInteractable(true);
}

void FloatUILayerController::DisableInteractable() {
    if (auto* group = canvasGroup.get()) group->SetInteractable(false);
}

bool FloatUILayerController::IsInteractable() const {
    auto* group = canvasGroup.get();
    // A layer without a canvas group counts as interactable, since nothing has been there to
    // switch it off.
    return !group || group->interactable();
}

void FloatUILayerController::OnClickGemCounter() {
    auto* ui = SystemManager::UI();
    View::ViewType top{};
    // With no UI system or no view open, top holds no usable answer, so the tap is ignored.
    if (!ui || !ui->View().TryGetTopViewType(top)) return;
    // Only from the screens that offer it, not through a popup lying over one of them.
    if (top != View::ViewType::Home && top != View::ViewType::Level) return;
    auto* ads = SystemManager::Ads();
    // A missing ads system is treated like a video that has not loaded: the toast appears and no
    // popup opens.
    if (ads && ads->IsRewardVideoLoaded()) {
        ui->View().EnterView(View::ViewType::FreeDiamonds);
    } else {
        Ads::RewardVideoButton::ShowNotLoadedToast();
    }
}

void FloatUILayerController::OnClickBack() {
    // Leaves the decision to the view system, the same request the daily-reward popup makes to
    // close itself.
    if (auto* ui = SystemManager::UI()) ui->View().TryQuitView(false);
}

}  // namespace Brindle::UI::FloatUI
