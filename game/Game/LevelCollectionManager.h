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
#include "engine/resources/Resources.h"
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

    // How far one language's standard collection is.
    enum class LanguageLoad { NotLoaded, Loading, Loaded, Failed };
    // The levels from the one being started whose pictures are brought ahead of play.
    static constexpr std::int32_t kPrefetchLevels = 4;

    LevelCollectionManager();
    LevelCollectionManager(const LevelCollectionManager&) = delete;
    LevelCollectionManager& operator=(const LevelCollectionManager&) = delete;

    // Loads the collections of every listed language (the languages side by side, the
    // collections of one language one after another) and calls `callback` once, on the main
    // thread, when every language is done. A language already loaded completes at once; one
    // that is listed twice, missing from the region table, or whose collection is missing or
    // unreadable is logged, stores nothing and still completes.
    void StartLoadLevelCollection(const std::vector<Language>& languages, std::function<void()> callback);

    LanguageLoad GetLanguageLoad(Language language) const;
    // What the loading screen loads: the current language and every other one whose collection
    // needs no download (all of them when the whole content is on the device). The rest are
    // loaded when the player chooses them.
    static std::vector<Language> LanguagesToLoadAtStart(const std::vector<Language>& known, Language current,
                                                        const std::function<bool(Language)>& needsDownload);
    static bool NeedsDownload(Language language);

    // The distinct picture names of the questions of levels [fromLevel, fromLevel + count), in
    // the order play meets them.
    static std::vector<std::string> ImagesAhead(const Core::LevelCollection& collection, std::int32_t fromLevel,
                                                std::int32_t count);
    // Brings the pictures of the next kPrefetchLevels levels from `fromLevel` that are not on
    // the device yet, so that a question never waits for its picture. Returns how many fetches
    // it started or joined.
    int PrefetchLevelImages(Language language, TagType tag, std::int32_t fromLevel);
    // The same for the pictures of one level (a practice level drawn from several).
    static int PrefetchImages(const Core::Level& level);
    // A question picture that only the host has so far, and its fetch (started or joined; null
    // when the picture is on the device or nowhere).
    static bool IsLevelImageOnHostOnly(const std::string& name);
    static std::shared_ptr<Engine::ResourceRequest> FetchLevelImage(const std::string& name);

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
