#pragma once
// Loads the question collections of the catalogue's tags for practice by category, after
// the standard levels are playable: one collection at a time, parsed on a worker, so that
// nothing the standard game does waits for them. Keeps them for the run.
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "GameFramework/Runtime/Localization/Language.h"
#include "Runtime/Core/LevelCollection.h"
#include "engine/core/Routine.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Strategy::Category {

class CategoryCollectionLoader {
public:
    using Language = GameFramework::Localization::Language;

    CategoryCollectionLoader();
    CategoryCollectionLoader(const CategoryCollectionLoader&) = delete;
    CategoryCollectionLoader& operator=(const CategoryCollectionLoader&) = delete;

    // Starts loading every catalogue tag of the language (region Normal); a language already
    // started does nothing. A missing or unreadable collection is logged and left out.
    void StartLoad(Language language);

    bool TryGetLevelCollection(Language language, TagType tag, const Core::LevelCollection*& collection) const;
    bool IsStarted(Language language) const;
    bool IsLoading() const;
    std::size_t LoadedCollectionCount() const;

private:
    // Shared with the loading routine, so that neither outliving the other leaves anything
    // dangling.
    struct Collections {
        std::map<Language, std::map<TagType, Core::LevelCollection>> map;
        std::set<Language> started;
        int runningLanguages = 0;
    };
    static Engine::Routine LanguageRoutine(std::shared_ptr<Collections> collections, Language language);

    std::shared_ptr<Collections> collections;
};

}  // namespace Brindle::Strategy::Category
