/*
 * Loads level collections with coroutines and answers lookups in them. StartLoadLevelCollection
 * starts one LanguageRoutine per accepted language; each awaits CollectionRoutine, which waits for
 * the file, has a worker parse it and stores the result by language, region and tag. A last
 * routine polls shared done flags and then runs the callback. Routines and lookups share one
 * Collections object, and lookups simply fail until a collection has been stored. Pictures go
 * separately: prefetching only starts downloads, while TryGetLevelImage reads, decrypts, decodes
 * and caches them on demand.
 */
#include "game/Game/LevelCollectionManager.h"

#include <algorithm>

#include <memory>
#include <optional>

#include "GameFramework/Runtime/ApplicationController.h"
#include "GameFramework/Runtime/TaskAsyncOperation.h"
#include "Runtime/Core/ContentError.h"
#include "Runtime/Core/LevelCollectionJson.h"
#include "Runtime/Core/SafetyUtils.h"
#include "engine/core/Log.h"
#include "engine/resources/Images.h"
#include "engine/resources/Resources.h"
#include "game/Storage/StorageSystem.h"

namespace Brindle::Game {

namespace {

// NeedsDownload looks up this path and CollectionRoutine logs it, while the load itself hands the
// same four values to StorageSystem::LoadLevel. The two must keep naming the same file.
std::string LevelPathText(GameFramework::Localization::Language language, Strategy::Region::RegionType region,
                          Strategy::Category::TagType tag, GameMode mode) {
    return GameFramework::Storage::Path::GetResourcePath(Storage::ResourcePath::GetLevelPath(language, region, tag, mode));
}

// Falls back to the enum's number when the language has no text, so a log line still tells which
// one it was.
std::string Name(GameFramework::Localization::Language language) {
    auto n = ToString(language);
    return n.empty() ? std::to_string(static_cast<int>(language)) : std::string(n);
}

// Routines of plain managers run on the application controller, which lives for the run.
void StartHosted(Engine::Routine routine) {
    Engine::Routines::Start(GameFramework::ApplicationController::Instance(), std::move(routine));
}

}  // namespace

// A language gets a key in map only once one of its collections has been parsed, so
// LanguageRoutine takes the key's presence as "already loaded". runningLoads counts running
// CollectionRoutines, not languages.
struct LevelCollectionManager::Collections {
    std::map<Language, std::map<RegionType, std::map<TagType, Core::LevelCollection>>> map;
    std::map<Language, LanguageLoad> states;
    int runningLoads = 0;
};

namespace {

std::string ImageResourcePath(const std::string& name) {
    return GameFramework::Storage::Path::GetResourcePath(Storage::ResourcePath::GetImagePath(name));
}

// Starts or joins the fetch of a picture that is not on the device yet.
bool FetchImage(const std::string& name) { return LevelCollectionManager::FetchLevelImage(name) != nullptr; }

}  // namespace

// Uses find rather than operator[], so asking about a language adds no state for it.
LevelCollectionManager::LanguageLoad LevelCollectionManager::GetLanguageLoad(Language language) const {
    auto it = levelCollections->states.find(language);
    return it == levelCollections->states.end() ? LanguageLoad::NotLoaded : it->second;
}

std::vector<LevelCollectionManager::Language> LevelCollectionManager::LanguagesToLoadAtStart(
    const std::vector<Language>& known, Language current, const std::function<bool(Language)>& needsDownload) {
    std::vector<Language> out;
    for (Language language : known) {
        // With no needsDownload function every known language passes. The order of known is kept,
        // and a current language that is not in known is not added.
        if (language == current || !needsDownload || !needsDownload(language)) out.push_back(language);
    }
    return out;
}

bool LevelCollectionManager::NeedsDownload(Language language) {
    // Any place other than Remote counts as needing no download, so a file found nowhere is still
    // tried at the start and then ends as Failed.
    return Engine::Resources::Where(LevelPathText(language, RegionType::Normal, TagType::Normal, GameMode::Normal)) ==
           Engine::ResourcePlace::Remote;
}

std::vector<std::string> LevelCollectionManager::ImagesAhead(const Core::LevelCollection& collection,
                                                             std::int32_t fromLevel, std::int32_t count) {
    std::vector<std::string> names;
    // Only the start is clamped, not the end: fromLevel -2 with count 4 visits levels 0 and 1, not
    // 0 to 3.
    for (std::int32_t i = std::max(fromLevel, 0); i < fromLevel + count; ++i) {
        const Core::Level* level = nullptr;
        // Skips instead of stopping, because an empty slot at the end of a short chapter can be
        // followed by levels of the next chapter.
        if (!TryGetLevel(collection, i, level)) continue;
        for (const auto& question : level->questions) {
            const std::string& name = question.info.image;
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    return names;
}

int LevelCollectionManager::PrefetchLevelImages(Language language, TagType tag, std::int32_t fromLevel) {
    const Core::LevelCollection* collection = nullptr;
    if (!TryGetLevelCollection(language, tag, collection)) return 0;
    int started = 0;
    // Counts the names for which a request came back; pictures already on the device add nothing.
    // The picture cache is not filled here.
    for (const auto& name : ImagesAhead(*collection, fromLevel, kPrefetchLevels)) started += FetchImage(name) ? 1 : 0;
    return started;
}

bool LevelCollectionManager::IsLevelImageOnHostOnly(const std::string& name) {
    return !name.empty() && Engine::Resources::Where(ImageResourcePath(name)) == Engine::ResourcePlace::Remote;
}

std::shared_ptr<Engine::ResourceRequest> LevelCollectionManager::FetchLevelImage(const std::string& name) {
    // An empty name also ends here, since IsLevelImageOnHostOnly rejects it before building a
    // path.
    if (!IsLevelImageOnHostOnly(name)) return nullptr;
    return Engine::Resources::Fetch(ImageResourcePath(name));
}

int LevelCollectionManager::PrefetchImages(const Core::Level& level) {
    int started = 0;
    // Names are not made distinct here, unlike in ImagesAhead: a picture used by two questions
    // counts twice while it is still only on the host.
    for (const auto& question : level.questions) started += FetchImage(question.info.image) ? 1 : 0;
    return started;
}

// The shared object exists from construction on, which is why the other methods dereference it
// without a check.
LevelCollectionManager::LevelCollectionManager() : levelCollections(std::make_shared<Collections>()) {}

bool LevelCollectionManager::IsLoading() const { return levelCollections->runningLoads > 0; }

void LevelCollectionManager::StartLoadLevelCollection(const std::vector<Language>& languages,
                                                      std::function<void()> callback) {
    // Every language is entered as false before the first routine starts, so CompletionRoutine
    // can't take a half-filled map for a finished one. The routines share ownership of the map, as
    // it must outlive this call.
    auto completion = std::make_shared<std::map<Language, bool>>();
    std::vector<Language> unique;
    for (Language language : languages) {
        if (!completion->emplace(language, false).second) {
            Engine::Log::Error("Level loading: the language " + Name(language) + " is listed twice.");
            continue;
        }
        unique.push_back(language);
    }
    for (Language language : unique) {
        auto done = [completion, language] { (*completion)[language] = true; };
        Strategy::Region::RegionConfig::TagMap regions;
        if (!Strategy::Region::RegionConfig::TryGetRegionTags(language, regions)) {
            Engine::Log::Error("Level loading: the language " + Name(language) + " has no entry in the region table.");
            // Marked done despite the failure; a flag left false would keep the callback from ever
            // running.
            done();
            continue;
        }
        StartHosted(LanguageRoutine(levelCollections, language, std::move(regions), std::move(done)));
    }
    // Started even when no language was accepted. With an empty list no flag is false, so the
    // callback still runs.
    StartHosted(CompletionRoutine(completion, std::move(callback)));
}

// The parameters are taken by value because they live in the coroutine's frame; references could
// dangle once the routine is suspended.
Engine::Routine LevelCollectionManager::LanguageRoutine(std::shared_ptr<Collections> collections, Language language,
                                                        Strategy::Region::RegionConfig::TagMap regions,
                                                        std::function<void()> completion) {
    // Looks at the map and not at the state, so a language that ended as Failed is tried again by
    // a later call.
    if (collections->map.count(language)) {
        completion();
        co_return;
    }
    // A language seen for the first time is inserted as NotLoaded, the enumerator with value zero.
    auto& state = collections->states[language];
    if (state == LanguageLoad::Loading) {
        // Another load of it is running: done when that one is.
        auto other = Engine::WaitUntil::Of([collections, language] {
            return collections->states[language] != LanguageLoad::Loading;
        });
        co_await other;
        // Completes whatever the other load's outcome was; a failure is not retried from here.
        completion();
        co_return;
    }
    // Set before the first co_await of the load, so a second routine for this language joins it
    // instead of fetching the file again.
    state = LanguageLoad::Loading;
    // Stopped before its end, it leaves the language to be tried again, never loading forever.
    struct Unfinished {
        std::shared_ptr<Collections> collections;
        Language language;
        // Runs when the frame is destroyed, also in the middle of a wait. After a normal end the
        // state is already Loaded or Failed and stays as it is.
        ~Unfinished() {
            auto& s = collections->states[language];
            if (s == LanguageLoad::Loading) s = LanguageLoad::NotLoaded;
        }
    } unfinished{collections, language};
    for (const auto& [region, tags] : regions) {
        for (TagType tag : tags) {
            // Tags other than Normal in the region table are passed over, so lookups for them find
            // nothing.
            if (tag != TagType::Normal) continue;
            co_await CollectionRoutine(collections, language, region, TagType::Normal, GameMode::Normal);
        }
    }
    const auto loaded = collections->map.find(language);
    // One stored collection is enough for Loaded: with two regions of which one fails, the
    // language still counts as loaded. The state is final before completion runs, so whoever
    // reacts to it reads the right value.
    collections->states[language] = loaded != collections->map.end() ? LanguageLoad::Loaded : LanguageLoad::Failed;
    completion();
}

Engine::Routine LevelCollectionManager::CollectionRoutine(std::shared_ptr<Collections> collections, Language language,
                                                          RegionType region, TagType tag, GameMode mode) {
    // Paired with the destructor of running below, which lowers the count on every exit: the early
    // returns, the normal end and a stop during a wait.
    ++collections->runningLoads;
    struct Running {
        std::shared_ptr<Collections> collections;
        ~Running() { --collections->runningLoads; }
    } running{collections};

    std::string path = LevelPathText(language, region, tag, mode);
    auto request = Storage::StorageSystem::LoadLevel(language, region, tag, mode);
    // Awaitables that own something are named locals: a temporary in a co_await expression
    // can be destroyed twice when the routine is stopped while it waits (GCC 12).
    auto loaded = Engine::WaitUntil::Of([request] { return !request || request->IsDone(); });
    co_await loaded;
    if (!request || !request->Ok()) {
        Engine::Log::Error("Level collection missing: " + path);
        co_return;
    }

    auto parse = ParseOnWorker(*request);
    auto parsed = Engine::WaitUntil::Of([parse] { return !parse->keepWaiting(); });
    co_await parsed;

    // The reference is const, but the collection sits behind a shared_ptr to a non-const object,
    // so its content can still be moved out below.
    const ParsedCollection& outcome = parse->Result();
    if (!outcome.collection) {
        Engine::Log::Error("Level collection cannot be read: " + path +
                           (outcome.error.empty() ? std::string() : ": " + outcome.error));
        co_return;
    }
    // Reached only after a successful parse, so a failed file leaves no language key behind. Map
    // nodes don't move when others are inserted, so pointers handed out by the lookups stay valid
    // while more languages load.
    auto& tags = collections->map[language][region];
    if (tags.count(tag)) co_return;  // the first loaded collection wins
    tags.emplace(tag, std::move(*outcome.collection));
}

Engine::Routine LevelCollectionManager::CompletionRoutine(std::shared_ptr<std::map<Language, bool>> completion,
                                                          std::function<void()> callback) {
    // The condition is checked again until each flag is true; the flags are set by the done
    // functions made in StartLoadLevelCollection.
    auto allDone = Engine::WaitUntil::Of([completion] {
        for (const auto& [language, done] : *completion) {
            if (!done) return false;
        }
        return true;
    });
    co_await allDone;
    if (callback) callback();
}

bool LevelCollectionManager::TryGetLevelCollection(Language language, TagType tag,
                                                   const Core::LevelCollection*& collection) const {
    return TryGetLevelCollection(language, RegionType::Normal, tag, GameMode::Normal, collection);
}

bool LevelCollectionManager::TryGetLevelCollection(Language language, RegionType region, TagType tag, GameMode /*mode*/,
                                                   const Core::LevelCollection*& collection) const {
    collection = nullptr;
    // Each step uses find, because operator[] would create an empty language entry that
    // LanguageRoutine would then mistake for a loaded one.
    auto l = levelCollections->map.find(language);
    if (l == levelCollections->map.end()) return false;
    auto r = l->second.find(region);
    if (r == l->second.end()) return false;
    auto t = r->second.find(tag);
    if (t == r->second.end()) return false;
    collection = &t->second;
    return true;
}

bool LevelCollectionManager::TryGetLevel(Language language, TagType tag, GameMode mode, std::int32_t levelIndex,
                                         const Core::Level*& level) const {
    level = nullptr;
    const Core::LevelCollection* collection = nullptr;
    if (!TryGetLevelCollection(language, RegionType::Normal, tag, mode, collection)) return false;
    return TryGetLevel(*collection, levelIndex, level);
}

bool LevelCollectionManager::TryGetLevel(const Core::LevelCollection& collection, std::int32_t levelIndex,
                                         const Core::Level*& level) {
    level = nullptr;
    // Negative indexes must be refused before the casts below, which would turn them into huge
    // positions.
    if (levelIndex < 0 || levelIndex >= GetLevelCount(collection)) return false;
    const auto& chapter = collection.chapters[static_cast<std::size_t>(levelIndex / 4)];
    auto position = static_cast<std::size_t>(levelIndex % 4);
    // Index 6 means chapter 1, slot 2. If that chapter holds only two levels the lookup fails,
    // although 6 is below the level count.
    if (position >= chapter.levels.size()) return false;
    level = &chapter.levels[position];
    return true;
}

std::int32_t LevelCollectionManager::GetLevelCount(const Core::LevelCollection& collection) {
    // Counts slots, not levels: three chapters of 4, 4 and 2 levels give 12, not 10. Loops up to
    // this count must cope with TryGetLevel returning false.
    return static_cast<std::int32_t>(collection.chapters.size()) * 4;
}

bool LevelCollectionManager::FindQuestion(const Core::LevelCollection& collection,
                                          const std::function<bool(const Core::Question&)>& match,
                                          std::int32_t& level, std::int32_t& question, std::int32_t levelLimit) {
    std::int32_t count = GetLevelCount(collection);
    // A limit of 0 searches nothing, and one beyond the collection is cut to its size. Without a
    // match, level and question keep the caller's values.
    if (levelLimit >= 0) count = std::min(count, levelLimit);
    for (std::int32_t l = 0; l < count; ++l) {
        const Core::Level* lv = nullptr;
        if (!TryGetLevel(collection, l, lv)) continue;
        for (std::size_t q = 0; q < lv->questions.size(); ++q) {
            if (match(lv->questions[q])) {
                level = l;
                question = static_cast<std::int32_t>(q);
                return true;
            }
        }
    }
    return false;
}

bool LevelCollectionManager::TryGetLevelImage(const std::string& name, Engine::SpritePtr& picture) {
    auto it = levelImages.find(name);
    if (it == levelImages.end()) {
        Engine::SpritePtr loaded;
        // Only successes enter the cache, so a picture that arrives on the device later is found
        // by the next request without clearing anything.
        if (TryLoadLevelImage(name, loaded)) it = levelImages.emplace(name, std::move(loaded)).first;
    }
    if (it == levelImages.end()) {
        picture.reset();
        return false;
    }
    picture = it->second;
    return true;
}

bool LevelCollectionManager::TryLoadLevelImage(const std::string& name, Engine::SpritePtr& picture) {
    picture.reset();
    std::string path = ImageResourcePath(name);
    std::vector<std::uint8_t> cipher;
    // The empty name is tested first, so storage is never asked for it.
    if (name.empty() || !Storage::StorageSystem::TryLoadImage(name, cipher)) {
        Engine::Resources::WarnOnce(path, "Question picture missing: " + path);
        return false;
    }
    std::vector<std::uint8_t> webp;
    try {
        // Decrypt reports failure by throwing; the catch turns that into a plain false, so a
        // damaged picture doesn't end play.
        webp = Core::SafetyUtils::Decrypt(std::span<const std::uint8_t>(cipher), Core::SafetyUtils::SecretKey());
    } catch (const std::exception& ex) {
        Engine::Resources::WarnOnce(path, "Question picture cannot be opened: " + path + ": " + ex.what());
        return false;
    }
    int w = 0;
    int h = 0;
    auto image = std::make_shared<Engine::ImageData>();
    if (!Engine::Images::TryGetWebPSize(webp.data(), webp.size(), w, h) ||
        !Engine::Images::DecodeWebP(webp.data(), webp.size(), *image)) {
        Engine::Resources::WarnOnce(path, "Question picture cannot be decoded: " + path);
        return false;
    }
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->name = name;
    sprite->image = std::move(image);
    // The sprite covers the whole image, with its pivot in the centre. The caller's picture is set
    // only after every step has succeeded and stays null otherwise.
    sprite->x = 0;
    sprite->y = 0;
    sprite->w = w;
    sprite->h = h;
    sprite->pivot = {0.5f, 0.5f};
    picture = std::move(sprite);
    return true;
}

Core::LevelCollection LevelCollectionManager::ParseLevelCollectionData(std::span<const std::uint8_t> bytes) {
    return Core::LevelCollectionJson::ParseLevelCollectionData(bytes);
}

std::shared_ptr<GameFramework::TaskAsyncOperation<LevelCollectionManager::ParsedCollection>>
LevelCollectionManager::ParseOnWorker(const Engine::ResourceRequest& request) {
    // Copied before the worker starts, so the job doesn't depend on the request staying alive. The
    // text is used only when the request holds no bytes.
    std::vector<std::uint8_t> bytes = request.Bytes();
    if (bytes.empty() && !request.Text().empty()) bytes.assign(request.Text().begin(), request.Text().end());
    return GameFramework::TaskAsyncOperation<ParsedCollection>::RunFunction([bytes = std::move(bytes)] {
        ParsedCollection outcome;
        // Caught on the worker and carried back as text, so that CollectionRoutine can log it
        // together with the path.
        try {
            outcome.collection = std::make_shared<Core::LevelCollection>(ParseLevelCollectionData(bytes));
        } catch (const std::exception& ex) {
            outcome.error = ex.what();
        }
        return outcome;
    });
}

std::size_t LevelCollectionManager::LoadedCollectionCount() const {
    std::size_t n = 0;
    for (const auto& [language, regions] : levelCollections->map) {
        // Counts per region and tag, so one language with collections in two regions adds two.
        for (const auto& [region, tags] : regions) n += tags.size();
    }
    return n;
}

}  // namespace Brindle::Game
