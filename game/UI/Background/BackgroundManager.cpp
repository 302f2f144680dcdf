/*
 * Swaps the one background shown in the background layer. UpdateBackground finds the builder for a
 * type in its cache or loads it from storage, removes the old background, then builds and shows
 * the new one.
 */
#include "game/UI/Background/BackgroundManager.h"

#include <string>

#include "GameFramework/Runtime/UI/IVisible.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Storage/StorageSystem.h"
#include "game/UI/GameLayerController.h"

namespace Brindle::UI::Background {

// The type field keeps its last value after the background is gone, so the reference decides
// whether there is one.
std::optional<BackgroundType> BackgroundManager::CurrentBackgroundType() const {
    if (!currentBackground) return std::nullopt;
    return currentBackgroundType;
}

void BackgroundManager::UpdateBackground(BackgroundType type, bool immediate) {
    if (currentBackground && currentBackgroundType == type) return;

    auto cached = backgroundTemplateMap.find(type);
    if (cached == backgroundTemplateMap.end()) {
        Engine::Templates::Builder builder;
        // Only a usable builder is cached; a failed load is tried again on the next call for that
        // type.
        if (Storage::StorageSystem::TryLoadBackground(type, builder) && builder) {
            cached = backgroundTemplateMap.emplace(type, std::move(builder)).first;
        }
    }
    if (cached == backgroundTemplateMap.end()) {
        // insert reports false for a type already in the set, so each missing type is logged once.
        // The old background stays up in this case.
        if (!reportedMissing.insert(type).second) return;
        Engine::Log::Warning("Background template missing: Brindle/Prefabs/Background/" + std::string(ToString(type)));
        return;
    }

    if (auto* old = currentBackground.get()) {
        if (auto* visible = old->VisibleElement()) {
            visible->Destroy(immediate);
        } else {
            Engine::GameObject::Destroy(old->gameObject());
        }
        // Cleared before the new one is built: if the builder returns null, there is no current
        // background, and the next call for either type is not skipped as already shown.
        currentBackground.reset();
    }

    Engine::GameObject* root = cached->second(GameLayerController::BackgroundLayer());
    if (!root) return;
    auto* element = root->GetComponent<GameFramework::UI::UIElementController>();
    if (!element) {
        // A bare background shows and hides with whatever show/hide controller it carries.
        element = root->AddComponent<GameFramework::UI::UIElementController>();
        if (root->GetComponent<GameFramework::UI::IVisible>()) element->SetVisibleObject(root);
    }
    element->Initialize();
    if (auto* visible = element->VisibleElement()) visible->Show(immediate);
    currentBackground = element;
    currentBackgroundType = type;
}

}  // namespace Brindle::UI::Background
