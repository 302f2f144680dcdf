#pragma once
// Loads the level collections of the offered languages while the loading screen shows,
// keeps them for the run, and answers play's lookups: a collection, a level by index, a
// question's picture. Parsing runs on a worker; everything else on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/TaskAsyncOperation.h"
#include "Runtime/Core/LevelCollection.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/GameMode.h"
#include "game/Strategy/Category/TagType.h"
#include "game/Strategy/Region/RegionConfig.h"
#include "game/Strategy/Region/RegionType.h"

namespace Engine {
class ResourceRequest;
}

namespace Brindle::Game {

class LevelCollectionManager {
public:
    using Language = GameFramework::Localization::Language;
    using RegionType = Strategy::Region::RegionType;
    using TagType = Strategy::Category::TagType;

    LevelCollectionManager();
    LevelCollectionManager(const LevelCollectionManager&) = delete;
    LevelCollectionManager& operator=(const LevelCollectionManager&) = delete;

    // Loads the collections of every listed language (the languages side by side, the
    // collections of one language one after another) and calls `callback` once, on the main
    // thread, when every language is done. A language already loaded completes at once; one
    // that is listed twice, missing from the region table, or whose collection is missing or
    // unreadable is logged, stores nothing and still completes.
    void StartLoadLevelCollection(const std::vector<Language>& languages, std::function<void()> callback);

    // Region Normal, mode Normal.
    bool TryGetLevelCollection(Language language, TagType tag, const Core::LevelCollection*& collection) const;
    // The mode takes no part.
    bool TryGetLevelCollection(Language language, RegionType region, TagType tag, GameMode mode,
                               const Core::LevelCollection*& collection) const;
    // In the collection of the language and tag under region Normal.
    bool TryGetLevel(Language language, TagType tag, GameMode mode, std::int32_t levelIndex,
                     const Core::Level*& level) const;
    // Index i is chapter i / 4, slot i % 4; a slot past a short chapter is not found.
    static bool TryGetLevel(const Core::LevelCollection& collection, std::int32_t levelIndex, const Core::Level*& level);
    // Chapters × 4.
    static std::int32_t GetLevelCount(const Core::LevelCollection& collection);
    // The first (level, question) whose question matches, among the first `levelLimit` levels
    // (all when negative).
    static bool FindQuestion(const Core::LevelCollection& collection,
                             const std::function<bool(const Core::Question&)>& match, std::int32_t& level,
                             std::int32_t& question, std::int32_t levelLimit = -1);

    // The cached picture, loaded on first request; a picture that failed is tried again.
    bool TryGetLevelImage(const std::string& name, Engine::SpritePtr& picture);

    // The parse entry (any thread): text envelope -> collection. Throws Core::ContentError.
    static Core::LevelCollection ParseLevelCollectionData(std::span<const std::uint8_t> bytes);
    // What a worker hands back from a collection's file: the collection, or why there is none.
    struct ParsedCollection {
        std::shared_ptr<Core::LevelCollection> collection;
        std::string error;
    };
    // Reads a loaded file's collection on a worker, which owns its copy of the bytes and
    // touches nothing of the manager.
    static std::shared_ptr<GameFramework::TaskAsyncOperation<ParsedCollection>> ParseOnWorker(
        const Engine::ResourceRequest& request);

    // Loaded collections (tests, diagnostics).
    std::size_t LoadedCollectionCount() const;
    bool IsLoading() const;

private:
    // What the loading routines fill. They share it with the manager, so neither outliving
    // the other (the end of a test, the end of the process) leaves anything dangling.
    struct Collections;
    static Engine::Routine LanguageRoutine(std::shared_ptr<Collections> collections, Language language,
                                           Strategy::Region::RegionConfig::TagMap regions, std::function<void()> completion);
    static Engine::Routine CollectionRoutine(std::shared_ptr<Collections> collections, Language language,
                                             RegionType region, TagType tag, GameMode mode);
    static Engine::Routine CompletionRoutine(std::shared_ptr<std::map<Language, bool>> completion,
                                             std::function<void()> callback);
    static bool TryLoadLevelImage(const std::string& name, Engine::SpritePtr& picture);

    std::shared_ptr<Collections> levelCollections;
    std::map<std::string, Engine::SpritePtr> levelImages;
};

}  // namespace Brindle::Game
