#include "game/UI/FloatUI/FloatUILayerController.h"

#include <string>

#include "GameFramework/Runtime/Animation/AlphaVisibleController.h"
#include "GameFramework/Runtime/Animation/ButtonAnimationController.h"
#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "GameFramework/Runtime/Wiring.h"
#include "engine/input/Button.h"
#include "engine/render/CanvasGroup.h"
#include "game/Player/GemSpawner.h"
#include "game/MainController.h"
#include "game/Player/PlayerManager.h"
#include "game/SystemManager.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::FloatUI {

namespace {
constexpr const char* kAtlas = "Brindle/Atlases/UI";

Engine::Image* AddImage(Engine::GameObject* object, const char* sprite, bool sliced = false) {
    auto* image = object->AddComponent<Engine::Image>();
    image->SetAtlasSprite(kAtlas, sprite);
    if (sliced) image->SetType(Engine::Image::Type::Sliced);
    return image;
}

// An element that fades in and out and takes input while shown.
GameFramework::UI::UIElementController* MakeElement(Engine::GameObject* object) {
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
    if (!gemCounter) BuildLayout();
    canvasGroup = gameObject()->GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<Engine::CanvasGroup>();
    if (auto* counter = gemCounter.get()) {
        canvasGroupGemCounter = counter->GetComponent<Engine::CanvasGroup>();
        if (!canvasGroupGemCounter) canvasGroupGemCounter = counter->AddComponent<Engine::CanvasGroup>();
    }
}

void FloatUILayerController::BuildLayout() {
    auto* root = gameObject();

    auto* counter = Engine::GameObject::Create("GemCounter", root);
    counter->transform().Place({1, 1}, {290, 100}, {-175, -78});
    auto* button = Engine::GameObject::Create("Button", counter);
    button->transform().Stretch();
    AddImage(button, "toast_background", true);
    button->AddComponent<Engine::Button>();
    button->AddComponent<GameFramework::UI::ButtonController>();
    auto* gem = Engine::GameObject::Create("Gem", button);
    gem->transform().Place({0, 0.5f}, {84, 84}, {58, 2});
    auto* gemImage = AddImage(gem, "gem");
    gemImage->SetRaycastTarget(false);
    auto* textObject = Engine::GameObject::Create("Text", button);
    textObject->transform().Stretch();
    textObject->transform().SetSizeDelta({-130, -10});
    textObject->transform().SetAnchoredPosition({45, 0});
    auto* text = textObject->AddComponent<Engine::Text>();
    text->SetFontSize(52);
    text->SetAlignment(Engine::TextAlignment::MiddleCenter);
    text->SetWrap(false);
    text->SetBestFit(true);
    text->SetBestFitSizes(28, 52);
    text->SetRaycastTarget(false);
    auto* counterElement = MakeElement(counter);

    auto* back = Engine::GameObject::Create("Back", root);
    back->transform().Place({0, 1}, {110, 110}, {85, -78});
    auto* backButton = Engine::GameObject::Create("Button", back);
    backButton->transform().Stretch();
    AddImage(backButton, "icon_back");
    backButton->AddComponent<Engine::Button>()->onClick.Add([this] { OnClickBack(); }, this);
    backButton->AddComponent<GameFramework::UI::ButtonController>();
    backButton->AddComponent<GameFramework::Animation::ButtonAnimationController>();
    backButton->AddComponent<GameFramework::Animation::ButtonSoundController>();
    auto* backElement = MakeElement(back);

    // Flying gems are drawn above the counter.
    auto* spawner = Engine::GameObject::Create("GemSpawner", root);
    spawner->transform().Stretch();
    spawner->AddComponent<Engine::CanvasGroup>()->SetBlocksRaycasts(false);
    spawner->AddComponent<Player::GemSpawner>();

    gemCounter = counter;
    gemCounterButton = button;
    imageGem = gemImage;
    textGemCounter = text;
    gemCounterUIController = counterElement;
    backUIElementController = backElement;
}

Engine::GameObject* FloatUILayerController::GemTransform() const {
    auto* gem = imageGem.get();
    return gem ? gem->gameObject() : nullptr;
}

void FloatUILayerController::OnInitialize() {
    GameFramework::Wiring::Require(*this, {{"textGemCounter", textGemCounter}, {"imageGem", imageGem}});
    InitializeObject(gemCounterUIController.get());
    InitializeObject(backUIElementController.get());
    if (auto* player = SystemManager::Player()) {
        UpdateGemCounterText(player->GemBalance());
        player->OnGemBalanceChanged().Add([this](std::int32_t value) { UpdateGemCounterText(value); }, this);
    }
}


void FloatUILayerController::UpdateGemCounterText(std::int32_t value) {
    if (auto* text = textGemCounter.get()) text->SetText(std::to_string(value));
}

void FloatUILayerController::SetGemCounterShow(bool isShow, bool immediate) {
    auto* controller = gemCounterUIController.get();
    auto* element = controller ? controller->VisibleElement() : nullptr;
    if (!element) return;
    if (isShow) element->Show(immediate);
    else element->Hide(immediate);
}

void FloatUILayerController::SetBackShow(bool isShow, bool immediate) {
    auto* controller = backUIElementController.get();
    auto* element = controller ? controller->VisibleElement() : nullptr;
    if (!element) return;
    if (isShow) element->Show(immediate);
    else element->Hide(immediate);
}

void FloatUILayerController::SetGemCounterEnable(bool enable) {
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
    return !group || group->interactable();
}

void FloatUILayerController::OnClickBack() {
    if (auto* ui = SystemManager::UI()) ui->View().TryQuitView(false);
}

}  // namespace Brindle::UI::FloatUI
