#include "game/UI/View/ViewElementSystem.h"

#include <string>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "game/MainController.h"
#include "game/UI/GameLayerController.h"

namespace Brindle::UI::View {

namespace {
std::string ViewPath(ViewType type) { return "Brindle/Prefabs/View/" + std::string(ToString(type)); }
}  // namespace

void ViewElementSystem::Initialize() {
    if (isInitialize) return;
    isInitialize = true;
    MainController::OnGetKeyEscapeDown().Add([this] { EscapeKeyDownHandler(); }, this);
}

bool ViewElementSystem::TryBuildView(ViewType type, OpenView& view) {
    std::string path = ViewPath(type);
    Engine::Templates::Builder builder;
    if (!Engine::Templates::TryGet(path, builder) || !builder) {
        Engine::Log::Warning("View template missing: " + path);
        return false;
    }
    Engine::GameObject* parent = GameLayerController::ViewLayer();
    Engine::GameObject* root = builder(parent);
    if (!root) {
        Engine::Log::Warning("View template built nothing: " + path);
        return false;
    }
    for (auto* behaviour : root->GetComponentsInChildren<GameFramework::GameFrameworkBehaviour>(true)) {
        behaviour->Initialize();
    }
    view = OpenView{type, Engine::Ref<Engine::GameObject>(root)};
    return true;
}

void ViewElementSystem::EnterView(ViewType type, bool /*immediate*/) {
    PruneDestroyed();
    OpenView view{type, {}};
    if (!TryBuildView(type, view)) return;
    views.push_back(std::move(view));
}

void ViewElementSystem::ChangeView(ViewType type, bool /*immediate*/) {
    PruneDestroyed();
    OpenView view{type, {}};
    if (!TryBuildView(type, view)) return;
    if (!views.empty()) {
        if (auto* old = views.back().root.get()) Engine::GameObject::Destroy(old);
        views.pop_back();
    }
    views.push_back(std::move(view));
}

bool ViewElementSystem::TryQuitView(bool /*immediate*/) {
    PruneDestroyed();
    if (views.empty()) return false;
    if (auto* old = views.back().root.get()) Engine::GameObject::Destroy(old);
    views.pop_back();
    return true;
}

bool ViewElementSystem::TryGetTopViewType(ViewType& type) const {
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (it->root.get()) {
            type = it->type;
            return true;
        }
    }
    type = ViewType::Loading;
    return false;
}

std::size_t ViewElementSystem::ViewCount() const {
    std::size_t n = 0;
    for (auto& v : views) n += v.root.get() ? 1 : 0;
    return n;
}

void ViewElementSystem::EscapeKeyDownHandler() {
    // The screens decide what Back means; with none open it does nothing.
}

void ViewElementSystem::PruneDestroyed() {
    std::erase_if(views, [](const OpenView& v) { return v.root.get() == nullptr; });
}

}  // namespace Brindle::UI::View
