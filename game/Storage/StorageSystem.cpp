/*
 * Decides when the record containers are written and loads packaged resources by the paths
 * ResourcePath builds. RequestSave only raises a flag, which the end-of-frame hook turns into one
 * SaveStorageData; pause and quit save directly. The loaders are static and touch none of this
 * state.
 */
#include "game/Storage/StorageSystem.h"

#include "GameFramework/Runtime/ApplicationController.h"
#include "GameFramework/Runtime/Storage/PlayerPrefs.h"
#include "Runtime/Core/SafetyUtils.h"
#include "game/Configure/ConfigureManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Brindle::Storage {

using GameFramework::Storage::Path;
using GameFramework::Storage::Resources;

// The containers are given the member `defaults`, which is declared before them and so already
// built. The pointer list sets the order in which SaveStorageData writes.
StorageSystem::StorageSystem(RecordDefaults defaults_)
    : defaults(std::move(defaults_)),
      applicationDataContainer(defaults),
      userDataContainer(defaults),
      storageDataContainers{&applicationDataContainer, &userDataContainer} {}

StorageSystem::~StorageSystem() {
    // The hook and both handlers capture `this`, so they must not outlive the object. An id of 0
    // means that no hook was added.
    if (endOfFrameHook != 0) Engine::Application::RemoveFrameHook(endOfFrameHook);
    if (auto* app = GameFramework::ApplicationController::Instance()) {
        app->OnPause().RemoveOwner(this);
        app->OnQuit().RemoveOwner(this);
    }
}

void StorageSystem::Initialize() {
    if (endOfFrameHook == 0) {
        endOfFrameHook = Engine::Application::AddFrameHook(Engine::FramePhase::EndOfFrame, [this] {
            if (saveRequested) SaveStorageData();
        });
    }
    // Comes after the hook is added, so requested saves still happen at the end of the frame when
    // there is no controller.
    auto* app = GameFramework::ApplicationController::Instance();
    if (!app) {
        Engine::Log::Error("Storage: no application controller; records are saved only when asked.");
        return;
    }
    app->OnPause().Add([this] { SaveStorageData(); }, this);
    app->OnQuit().Add([this] { SaveStorageData(); }, this);
}

void StorageSystem::SaveStorageData() {
    // Lowered before writing, so a request made while the containers save stays raised for the
    // next end of frame.
    saveRequested = false;
    BeginSave();
    for (auto* container : storageDataContainers) container->SaveData();
    // A save that does not land leaves its records dirty: the next one writes them again.
    EndSave();
}

void StorageSystem::RequestSave() {
    if (endOfFrameHook == 0) {
        SaveStorageData();
        return;
    }
    saveRequested = true;
}

std::optional<Configure::GameConfigure> StorageSystem::LoadGameConfigure() {
    std::string text;
    if (!Resources::TryLoadResource(text, ResourcePath::ConfigPath())) return std::nullopt;
    return Configure::ConfigureManager::FromJson(Core::SafetyUtils::Decrypt(text, Core::SafetyUtils::SecretKey()));
}

std::shared_ptr<Engine::ResourceRequest> StorageSystem::LoadLevel(GameFramework::Localization::Language language,
                                                                  Strategy::Region::RegionType regionType,
                                                                  Strategy::Category::TagType tagType, GameMode mode) {
    // Delivers raw bytes; parsing them is left to the caller.
    return Resources::LoadResourceAsync<std::vector<std::uint8_t>>(ResourcePath::GetLevelPath(language, regionType, tagType, mode));
}

bool StorageSystem::TryLoadLocalizationText(GameFramework::Localization::Language language, std::string& textAsset) {
    return Resources::TryLoadResource(textAsset, ResourcePath::GetLocalizationTextPath(language));
}

bool StorageSystem::TryLoadLocalizationSprite(GameFramework::Localization::Language language,
                                              std::shared_ptr<const Engine::SpriteAtlasData>& spriteAtlas) {
    return Engine::SpriteAtlases::TryLoad(Path::GetResourcePath(ResourcePath::GetLocalizationSpritePath(language)), spriteAtlas);
}

bool StorageSystem::TryLoadImage(const std::string& imageName, std::vector<std::uint8_t>& data) {
    return Resources::TryLoadResource(data, ResourcePath::GetImagePath(imageName));
}

StorageSystem::ContrastResolver& StorageSystem::ContrastPathResolver() {
    // One resolver for the whole program, created empty on first use. TryLoadView tests for that
    // and then goes straight to the ordinary view.
    static ContrastResolver resolver;
    return resolver;
}

}  // namespace Brindle::Storage
