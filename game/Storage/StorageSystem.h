#pragma once
// The game's storage: the record containers, when records are written, and where every
// packaged resource lives. Reached as SystemManager::Storage().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Storage/Resources.h"
#include "GameFramework/Runtime/Storage/StorageSystem.h"
#include "game/Configure/GameConfigure.h"
#include "game/Storage/ApplicationDataContainer.h"
#include "game/Storage/RecordDefaults.h"
#include "game/Storage/ResourcePath.h"
#include "game/Storage/UserDataContainer.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Templates.h"

namespace Brindle::Storage {

class StorageSystem : public GameFramework::Storage::StorageSystem {
public:
    // No record is loaded here; each one is read (or created and written) at first access.
    explicit StorageSystem(RecordDefaults defaults = {});
    ~StorageSystem() override;

    // Saves every dirty record when the application is paused or quits, and at the end of
    // every frame in which a save was requested.
    void Initialize();
    // Writes exactly the dirty records, application first, then the user's in table order,
    // as one transaction of the preference store.
    void SaveStorageData();
    // Saves at the end of the current frame; several requests in one frame make one save.
    // Before Initialize (no frame to wait for) it saves at once.
    void RequestSave();
    bool IsSaveRequested() const { return saveRequested; }

    ApplicationDataContainer& Application() { return applicationDataContainer; }
    UserDataContainer& UserData() { return userDataContainer; }
    const RecordDefaults& Defaults() const { return defaults; }

    // The configuration resource, deciphered and read. Absent when there is no such
    // resource; throws Brindle::Core::ContentError when it cannot be opened or read.
    static std::optional<Configure::GameConfigure> LoadGameConfigure();
    // The level file's bytes, asynchronously.
    static std::shared_ptr<Engine::ResourceRequest> LoadLevel(GameFramework::Localization::Language language,
                                                              Strategy::Region::RegionType regionType,
                                                              Strategy::Category::TagType tagType, GameMode mode);
    static bool TryLoadLocalizationText(GameFramework::Localization::Language language, std::string& textAsset);
    static bool TryLoadLocalizationSprite(GameFramework::Localization::Language language,
                                          std::shared_ptr<const Engine::SpriteAtlasData>& spriteAtlas);
    // The encrypted picture bytes of a question image.
    static bool TryLoadImage(const std::string& imageName, std::vector<std::uint8_t>& data);

    template <typename BackgroundType>
    static bool TryLoadBackground(BackgroundType type, Engine::Templates::Builder& background) {
        return Engine::Templates::TryGet(GameFramework::Storage::Path::GetResourcePath(ResourcePath::GetBackgroundPath(type)),
                                         background);
    }
    // The contrast group's variant first (when a resolver is set), then the ordinary view.
    template <typename ViewType>
    static bool TryLoadView(ViewType type, Engine::Templates::Builder& view) {
        if (ContrastPathResolver()) {
            auto parts = ContrastPathResolver()(ResourcePath::Base, ResourcePath::ContrastBase, ResourcePath::GetContrastViewParts(type));
            if (Engine::Templates::TryGet(GameFramework::Storage::Path::GetResourcePath(parts), view)) return true;
        }
        return Engine::Templates::TryGet(GameFramework::Storage::Path::GetResourcePath(ResourcePath::GetViewPath(type)), view);
    }
    // Set by the contrast manager: (base, contrast base, parts) -> the path to use.
    using ContrastResolver = std::function<GameFramework::Storage::PathParts(
        const std::string&, const std::string&, const GameFramework::Storage::PathParts&)>;
    static ContrastResolver& ContrastPathResolver();

private:
    RecordDefaults defaults;
    ApplicationDataContainer applicationDataContainer;
    UserDataContainer userDataContainer;
    std::vector<GameFramework::Storage::StorageDataContainer*> storageDataContainers;
    std::uint64_t endOfFrameHook = 0;
    bool saveRequested = false;
};

}  // namespace Brindle::Storage
