#pragma once
// The game's view system: opens views by type from their screen templates, places them on
// their screen layer, switches the background and the floating buttons to what the new top
// view asks for, plays the view sounds and routes the Back key to the top view.
// Reached as SystemManager::UI()->View().
#include <map>

#include "GameFramework/Runtime/UI/View/ViewElementSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Templates.h"
#include "game/UI/View/ViewElementController.h"
#include "game/UI/View/ViewType.h"

namespace Brindle::UI::Background {
class BackgroundManager;
}

namespace Brindle::UI::View {

class ViewElementSystem : public GameFramework::UI::View::ViewElementSystem {
public:
    using Base = GameFramework::UI::View::ViewElementSystem;

    ViewElementSystem();
    ~ViewElementSystem() override;

    // Adds the Back handler to the root object's OnGetKeyEscapeDown.
    void Initialize();
    // The background the views switch (the UI services set it).
    void SetBackgroundManager(Background::BackgroundManager* manager) { backgroundManager = manager; }

    // Opens a new instance of the view over the current ones. A type without a template
    // does nothing (logged).
    void EnterView(ViewType type, bool immediate = false);
    // Closes the top view and opens this one (or just opens it on an empty stack).
    void ChangeView(ViewType type, bool immediate = false);
    using Base::ChangeView;
    using Base::EnterView;
    using Base::TryQuitView;

    // The view that most recently became the top, and its controller (empty once destroyed).
    ViewType CurrentViewType() const { return currentViewType; }
    View::ViewElementController* CurrentViewElementController() const { return currentViewElementController.get(); }

    // The top of the stack's view type; false when only the empty view is there.
    bool TryGetTopViewType(ViewType& type) const;
    // Views on the stack (the empty view not counted).
    std::size_t ViewCount() const;

    // The Back handler: acts on the top view only once it is fully shown.
    void EscapeKeyDown();

private:
    View::ViewElementController* TryInstantiateView(ViewType type);
    View::ViewElementController* OpenView(ViewType type);
    void ViewChangedHandler(const ViewChanged& change);

    std::map<ViewType, Engine::Templates::Builder> viewTemplateMap;
    ViewType currentViewType = ViewType::Loading;
    Engine::Ref<View::ViewElementController> currentViewElementController;
    Background::BackgroundManager* backgroundManager = nullptr;
    Engine::Event<>* escapeKeyEvent = nullptr;  // the root object's, which owns this system
    bool isInitialize = false;
};

}  // namespace Brindle::UI::View
