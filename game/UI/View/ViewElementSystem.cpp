/*
 * Turns a view type into a live view and reacts when the top of the stack changes. EnterView and
 * ChangeView both go through OpenView, which builds the object from a cached template, checks its
 * parts and initialises its controller, before the view element is handed to the base system. The
 * base system's change event then leads to ViewChangedHandler, which applies the new top view's
 * settings and records its controller. EscapeKeyDown acts on that recorded controller, not on the
 * stack itself.
 */
#include "game/UI/View/ViewElementSystem.h"

#include <string>

#include "GameFramework/Runtime/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Audio/AudioController.h"
#include "game/MainController.h"
#include "game/Storage/StorageSystem.h"
#include "game/UI/Background/BackgroundManager.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/GameLayerController.h"
#include "game/UI/View/ViewTable.h"

namespace Brindle::UI::View {

namespace {

void PlaySound(Audio::SoundType type) {
    if (auto* audio = Audio::AudioController::Instance()) audio->PlaySound(type);
}

// GameViewLayer leaves the switch for the shared return, so a value outside the enum also ends up
// on the view layer.
Engine::GameObject* LayerOf(ViewLayer layer) {
    switch (layer) {
        case ViewLayer::GuideLayer: return GameLayerController::GuideLayer();
        case ViewLayer::PopupLayer: return GameLayerController::PopupLayer();
        case ViewLayer::GameViewLayer: break;
    }
    return GameLayerController::ViewLayer();
}

// Null both for a missing view and for one whose settings are of another type, so callers need a
// single check.
const ViewElementSettings* GameSettings(const GameFramework::UI::View::IViewElement* view) {
    return view ? dynamic_cast<const ViewElementSettings*>(view->Settings().get()) : nullptr;
}

}  // namespace

ViewElementSystem::ViewElementSystem() {
    OnViewChanged().Add([this](Base*, const ViewChanged& change) { ViewChangedHandler(change); }, this);
}

ViewElementSystem::~ViewElementSystem() {
    // The handler captures this, so it has to come off the event before the system goes. The
    // pointer is still null when Initialize was not called or found no main controller.
    if (escapeKeyEvent) escapeKeyEvent->RemoveOwner(this);
}

void ViewElementSystem::Initialize() {
    // A second call must not add a second handler, or one press of Back would act twice. The main
    // controller has to exist by the first call.
    if (isInitialize) return;
    isInitialize = true;
    if (!MainController::Instance()) return;
    escapeKeyEvent = &MainController::OnGetKeyEscapeDown();
    escapeKeyEvent->Add([this] { EscapeKeyDown(); }, this);
}

View::ViewElementController* ViewElementSystem::TryInstantiateView(ViewType type) {
    auto cached = viewTemplateMap.find(type);
    if (cached == viewTemplateMap.end()) {
        Engine::Templates::Builder builder;
        // Only a usable builder is stored, so an entry found in the map can be called directly. A
        // failed load leaves no entry, and the next request for that type tries storage again.
        if (Storage::StorageSystem::TryLoadView(type, builder) && builder) {
            cached = viewTemplateMap.emplace(type, std::move(builder)).first;
        }
    }
    if (cached == viewTemplateMap.end()) {
        Engine::Log::Warning("View template missing: Brindle/Prefabs/View/" + std::string(ToString(type)));
        return nullptr;
    }

    const ViewElementSettings defaults = ViewTable::GetSettings(type);
    Engine::GameObject* root = cached->second(LayerOf(defaults.viewLayer));
    if (!root) {
        Engine::Log::Warning("View template built nothing: " + std::string(ToString(type)));
        return nullptr;
    }
    auto* controller = root->GetComponent<View::ViewElementController>();
    // A bare template is a plain view with the table's settings.
    if (!controller) controller = root->AddComponent<View::ViewElementController>();
    // The table is all or nothing: a template that carries settings keeps them whole, apart from
    // the type set below.
    if (!controller->HasViewElementSettings()) controller->SetViewElementSettings(defaults);
    // The template registered under a type is that view, whatever it says.
    controller->Settings().viewType = type;

    // The object was built under the layer from the table, but the template's own settings may
    // name another. A Pause template that asks for GuideLayer is built under the popup layer and
    // moved here.
    Engine::GameObject* layer = LayerOf(controller->Settings().viewLayer);
    if (layer && root->parent() != layer) root->SetParent(layer);
    root->SetAsLastSibling();
    return controller;
}

View::ViewElementController* ViewElementSystem::OpenView(ViewType type) {
    auto* controller = TryInstantiateView(type);
    if (!controller) return nullptr;
    if (!controller->RequireParts()) {
        // The instance is already in the scene, so it is destroyed before giving up; the caller
        // sees the same null as for a missing template.
        Engine::GameObject::Destroy(controller->gameObject());
        return nullptr;
    }
    controller->SetViewElementSystem(this);
    controller->Initialize();
    // Runs after Initialize, so handlers the view adds there already count.
    if (auto* root = controller->gameObject()) GameFramework::Wiring::RequireButtonHandlers(*root);
    return controller;
}

void ViewElementSystem::EnterView(ViewType type, bool immediate) {
    auto* controller = OpenView(type);
    if (!controller) return;
    Base::EnterView(controller->ViewElement(), immediate);
    if (type != ViewType::Loading) PlaySound(Audio::SoundType::ViewEnter);
}

void ViewElementSystem::ChangeView(ViewType type, bool immediate) {
    auto* controller = OpenView(type);
    if (!controller) return;
    Base::ChangeView(controller->ViewElement(), immediate);
    PlaySound(Audio::SoundType::ViewEnter);
}

void ViewElementSystem::ViewChangedHandler(const ViewChanged& change) {
    // When the stack empties, the background, the floating buttons and the recorded view stay as
    // the last view left them.
    if (IsEmptyView(change.current.get())) return;
    const auto* settings = GameSettings(change.current.get());
    if (!settings) return;

    // A view that does not ask for a change inherits what is there: a default Pause popup over
    // Home keeps Home's background and gem counter.
    if (settings->changeBackground && backgroundManager) {
        backgroundManager->UpdateBackground(settings->backgroundType, change.immediate);
    }
    auto* floatUI = FloatUI::FloatUILayerController::Instance();
    if (settings->changeFloatButton && floatUI) {
        floatUI->SetGemCounterShow(settings->showGemCounter, change.immediate);
        floatUI->SetBackShow(settings->showBackButton, change.immediate);
    }
    if (settings->changeFloatButtonRaycast && floatUI) floatUI->SetGemCounterEnable(settings->gemCounterRaycast);

    currentViewType = settings->viewType;
    currentViewElementController = settings->ViewElementController();

    if (IsEmptyView(change.previous.get())) return;
    PlaySound(Audio::SoundType::ViewQuit);
}

void ViewElementSystem::EscapeKeyDown() {
    auto* controller = currentViewElementController.get();
    // The reference may still point to a view whose destruction has begun, so the controller and
    // its object are both checked.
    if (!controller || controller->IsDestroying() || controller->gameObject()->IsDestroying()) return;
    if (!controller->Settings().enableEscapeKeyDown) return;
    // Still showing or already hiding: the view does not take input yet (or any more).
    if (auto* interactable = controller->InteractableElement()) {
        // The interactable part decides alone where there is one. The visible state is read only
        // for views without it, and a view with neither gets the key at once.
        if (!interactable->Interactable()) return;
    } else if (auto* visible = controller->VisibleElement()) {
        if (visible->VisibleState() != GameFramework::UI::VisibleElementState::Shown) return;
    }
    controller->EscapeKeyDown();
}

// Reads the stack itself rather than the recorded type, which outlives the last view. On false,
// type is left untouched.
bool ViewElementSystem::TryGetTopViewType(ViewType& type) const {
    const auto* settings = GameSettings(CurrentView().get());
    if (!settings) return false;
    type = settings->viewType;
    return true;
}

std::size_t ViewElementSystem::ViewCount() const {
    std::size_t n = 0;
    for (const auto& view : ViewStack()) n += IsEmptyView(view.get()) ? 0 : 1;
    return n;
}

}  // namespace Brindle::UI::View
