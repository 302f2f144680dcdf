/*
 * Loads the level collections of a language's catalogue tags in the background and answers lookups
 * from whatever has arrived so far. StartLoad claims the language and starts a routine, which
 * requests, parses and stores one tag after another in a state object shared with the loader.
 * Lookups can be made at any time; a tag still to come looks the same as one that failed.
 */
#include "game/Strategy/Category/CategoryCollectionLoader.h"

#include <string>
#include <vector>

#include "GameFramework/Runtime/ApplicationController.h"
#include "GameFramework/Runtime/TaskAsyncOperation.h"
#include "engine/core/Log.h"
#include "game/Game/LevelCollectionManager.h"
#include "game/GameMode.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/Category/CategoryConfig.h"
#include "game/Strategy/Region/RegionType.h"

namespace Brindle::Strategy::Category {

// The shared state exists from construction on, so the other methods use it without a null check.
CategoryCollectionLoader::CategoryCollectionLoader() : collections(std::make_shared<Collections>()) {}

void CategoryCollectionLoader::StartLoad(Language language) {
    // The language is claimed before the routine starts, so a repeated call returns even while
    // loading is under way. The claim is not withdrawn when tags fail, so this loader does not try
    // them again.
    if (!collections->started.insert(language).second) return;
    Engine::Routines::Start(GameFramework::ApplicationController::Instance(), LanguageRoutine(collections, language));
}

// Static, with the shared pointer taken by value: the coroutine keeps its own copy and never
// touches the loader, which may be destroyed while the routine is suspended.
Engine::Routine CategoryCollectionLoader::LanguageRoutine(std::shared_ptr<Collections> collections, Language language) {
    ++collections->runningLanguages;
    struct Running {
        std::shared_ptr<Collections> collections;
        // The destructor lowers the count on normal completion, on an exception and when a
        // suspended routine is destroyed, so IsLoading cannot stay true because of an early exit.
        ~Running() { --collections->runningLanguages; }
    } running{collections};

    const std::string name(ToString(language));
    std::vector<std::string> missing;
    std::size_t loaded = 0;
    for (const auto& [category, tags] : CategoryConfig::CategoryMap()) {
        for (TagType tag : tags) {
            // A null request counts as arrived in the wait below; otherwise the routine would wait
            // forever. The check after the wait then records the tag as missing.
            auto request = Storage::StorageSystem::LoadLevel(language, Region::RegionType::Normal, tag, GameMode::Normal);
            // Awaitables that own something are named locals (see the level loading).
            auto arrived = Engine::WaitUntil::Of([request] { return !request || request->IsDone(); });
            co_await arrived;
            if (!request || !request->Ok()) {
                missing.emplace_back(ToString(tag));
                continue;
            }
            // The routine waits for this parse before it requests the next tag, so a language has
            // at most one collection in progress.
            auto parse = Game::LevelCollectionManager::ParseOnWorker(*request);
            auto parsed = Engine::WaitUntil::Of([parse] { return !parse->keepWaiting(); });
            co_await parsed;
            const auto& outcome = parse->Result();
            // An unreadable collection is logged here and not added to the missing list. With
            // three tags, one loaded, one missing and one unreadable, the summary says 1 loaded
            // and missing 1.
            if (!outcome.collection) {
                Engine::Log::Error("Tag collection cannot be read: " + name + "/" + std::string(ToString(tag)) +
                                   (outcome.error.empty() ? std::string() : ": " + outcome.error));
                continue;
            }
            // The language gets its entry only when its first collection is stored. Until then a
            // lookup fails at the language step.
            collections->map[language].emplace(tag, std::move(*outcome.collection));
            ++loaded;
        }
    }
    std::string summary = "Tag collections of " + name + ": " + std::to_string(loaded) + " loaded";
    if (missing.empty()) {
        Engine::Log::Info(summary + ".");
    } else {
        summary += "; missing " + std::to_string(missing.size()) + ":";
        for (const auto& tag : missing) summary += " " + tag;
        Engine::Log::Warning(summary);
    }
}

bool CategoryCollectionLoader::TryGetLevelCollection(Language language, TagType tag,
                                                     const Core::LevelCollection*& collection) const {
    // Cleared first, so a failed lookup leaves the caller with null and not an old pointer.
    collection = nullptr;
    auto l = collections->map.find(language);
    if (l == collections->map.end()) return false;
    auto t = l->second.find(tag);
    if (t == l->second.end()) return false;
    // Points into the map, without a copy. Later insertions into a std::map do not move existing
    // elements, so the pointer stays good while the shared state lives.
    collection = &t->second;
    return true;
}

// True from the moment of the claim, so it does not show that any collection is ready.
bool CategoryCollectionLoader::IsStarted(Language language) const { return collections->started.count(language) != 0; }

// A count and not a flag, because several languages can load at once and one finishing must not
// hide the others.
bool CategoryCollectionLoader::IsLoading() const { return collections->runningLanguages > 0; }

// Adds up the tags of all languages, so the same tag loaded in two languages counts twice.
std::size_t CategoryCollectionLoader::LoadedCollectionCount() const {
    std::size_t n = 0;
    for (const auto& [language, tags] : collections->map) n += tags.size();
    return n;
}

}  // namespace Brindle::Strategy::Category
