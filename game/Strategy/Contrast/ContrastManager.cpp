/*
 * Has the installation's question group drawn once and builds resource paths for the storage. The
 * constructor registers a path resolver with the storage system and the destructor removes it.
 * Initialize reads the version and user data, so the storage must be ready by then.
 */
#include "game/Strategy/Contrast/ContrastManager.h"

#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::Contrast {

ContrastManager::ContrastManager() : questionCategoryManager(std::make_unique<QuestionCategoryManager>()) {
    // The resolver is shared state that captures this object, so it must not outlive it; the
    // destructor resets it for that reason.
    Storage::StorageSystem::ContrastPathResolver() = [this](const std::string& base, const std::string& contrastBase,
                                                            const GameFramework::Storage::PathParts& parts) {
        return GetResourcePath(false, base, contrastBase, parts);
    };
}

ContrastManager::~ContrastManager() { Storage::StorageSystem::ContrastPathResolver() = nullptr; }

void ContrastManager::Initialize() {
    auto& storage = *SystemManager::Storage();
    auto& data = storage.UserData().Contrast();
    if (data.IsInitialize()) return;
    auto& version = storage.Application().Version();
    questionCategoryManager->Initialize(version.InstallVersionCode(), version.Region(),
                                        storage.UserData().Settings().Language());
    // Set after the draw, so that a draw ended by an exception is not taken for a finished one.
    data.SetIsInitialize(true);
    questionCategoryManager->LogType();
}

GameFramework::Storage::PathParts ContrastManager::GetResourcePath(bool isLevel, const std::string& baseDirectory,
                                                                   const std::string& /*baseContrastDirectory*/,
                                                                   const GameFramework::Storage::PathParts& paths) const {
    GameFramework::Storage::PathParts resourcePath;
    if (questionCategoryManager->TryGetResourcePath(isLevel, resourcePath, baseDirectory, paths)) return resourcePath;
    // The failed attempt left the list empty, so base "a" with parts "b", "c" gives "a", "b", "c".
    resourcePath.reserve(paths.size() + 1);
    resourcePath.push_back(baseDirectory);
    resourcePath.insert(resourcePath.end(), paths.begin(), paths.end());
    return GameFramework::Storage::Path::GetPathArray(std::move(resourcePath));
}

}  // namespace Brindle::Strategy::Contrast
