/*
 * Extends the framework's localization service with level counts per tag and a language kept in
 * the settings record. Create checks the configuration and turns it into the language list and a
 * map from language to region to tag to count. Once Initialize has subscribed, the root
 * controller's events choose the language, and the service's own change event writes it to the
 * record. LoadLocalizationData fills the text and sprite tables separately. The first-start
 * language and the list of reported gaps are static, shared by every instance in the process.
 */
#include "game/Localization/LocalizationSystem.h"

#include <set>
#include <stdexcept>

#include "GameFramework/Runtime/Localization/TextFormat.h"
#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/MainController.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Localization {

using GameFramework::Localization::LanguageInfo;
using GameFramework::Localization::LocalizationData;

namespace {
// A value without an enumerator name is shown as its number, so a message never has a blank where
// the language belongs.
std::string Name(LocalizationSystem::Language language) {
    auto n = ToString(language);
    return n.empty() ? std::to_string(static_cast<int>(language)) : std::string(n);
}
}  // namespace

LocalizationSystem::LocalizationSystem(Language current, const std::vector<LanguageInfo>& infos,
                                       LevelCountMap levelCounts)
    : GameFramework::Localization::LocalizationSystem(current, infos), levelCountMap(std::move(levelCounts)) {}

std::unique_ptr<LocalizationSystem> LocalizationSystem::Create(const Configure::LocalizationConfigure& configure) {
    std::vector<LanguageInfo> infos;
    LevelCountMap counts;
    for (const auto& entry : configure.LanguageConfigures()) {
        const LanguageInfo* info = entry.LanguageInfo();
        if (!info) throw std::invalid_argument("A \"language list\" entry has no \"language info\".");
        Language language = info->Language();
        infos.push_back(*info);
        // Checked before counts[language] below, because operator[] inserts the key and the
        // language would then always look configured. The region check follows the same order.
        if (counts.count(language)) {
            throw std::invalid_argument("The language " + Name(language) + " is configured twice.");
        }
        auto& regions = counts[language];
        const auto* levelConfig = entry.LevelConfig();
        if (!levelConfig || !levelConfig->Regions()) {
            throw std::invalid_argument("The language " + Name(language) + " has no \"level config\" regions.");
        }
        for (const auto& region : *levelConfig->Regions()) {
            if (regions.count(region.Region())) {
                throw std::invalid_argument("A region of " + Name(language) + " is configured twice.");
            }
            auto& tags = regions[region.Region()];
            for (const auto& tag : region.Tags()) {
                // emplace leaves an existing entry alone and returns false in second, so one call
                // both stores the count and detects a duplicate.
                if (!tags.emplace(tag.Tag(), tag.Count()).second) {
                    throw std::invalid_argument("The tag " + std::string(ToString(tag.Tag())) + " of " +
                                                Name(language) + " is configured twice.");
                }
            }
        }
    }
    return std::make_unique<LocalizationSystem>(configure.DefaultLanguage(), infos, std::move(counts));
}

void LocalizationSystem::Initialize() {
    // A second call would subscribe every handler twice. The first must come while the root
    // controller exists and before it raises its events; without a root the subscriptions go to a
    // detached event that is cleared on each access.
    if (isInitialize) return;
    isInitialize = true;
    MainController::OnInitialized().Add([this] { InitLanguage(); }, this);
    MainController::OnFirstInstall().Add([this] { FirstInstallHandler(); }, this);
    OnLanguageChanged().Add([this](GameFramework::Localization::LocalizationSystem*, const LanguageInfo& info) {
        LanguageChangedHandler(info);
    }, this);
}

// On a first install this runs after FirstInstallHandler, since the controller raises
// OnFirstInstall before OnInitialized. It then reads back the language that LanguageChangedHandler
// has stored, so the device's choice is kept.
void LocalizationSystem::InitLanguage() {
    SetCurrentLanguage(SystemManager::Storage()->UserData().Settings().Language());
}

// When the device's language is not available, the language the settings record reports is used
// instead.
void LocalizationSystem::FirstInstallHandler() {
    Language language{};
    if (TryGetSystemLanguage(language)) {
        SetCurrentLanguage(language);
    } else {
        SetCurrentLanguage(SystemManager::Storage()->UserData().Settings().Language());
    }
}

void LocalizationSystem::LanguageChangedHandler(const LanguageInfo& info) {
    SystemManager::Storage()->UserData().Settings().SetLanguage(info.Language());
}

int LocalizationSystem::GetLevelCount(TagType tag) const {
    return GetLevelCount(CurrentLanguage(), std::string(ToString(RegionType::Normal)), tag);
}

// Only the Normal region is searched, whatever the caller passes: a language configured solely
// with other regions gives 0. The lookups use find because operator[] would add empty entries and
// is not allowed on a const map.
int LocalizationSystem::GetLevelCount(Language language, const std::string& /*region*/, TagType tag) const {
    auto l = levelCountMap.find(language);
    if (l != levelCountMap.end()) {
        auto r = l->second.find(RegionType::Normal);
        if (r != l->second.end()) {
            auto t = r->second.find(tag);
            if (t != r->second.end()) return t->second;
        }
    }
    // second is true only when the pair is new, so repeated queries for one language and tag log a
    // single error until ResetForLaunch clears the set.
    if (ReportedMissingCounts().emplace(language, tag).second) {
        Engine::Log::Error("No level count is configured for " + Name(language) + " / Normal / " +
                           std::string(ToString(tag)) + ".");
    }
    return 0;
}

void LocalizationSystem::LoadLocalizationData() {
    for (const auto& info : GetKnownLanguages()) {
        Language language = info.Language();
        std::string text;
        std::shared_ptr<const Engine::SpriteAtlasData> atlas;
        // The sprites are requested only if the text was loaded, and a load that succeeds with a
        // null atlas counts as missing, since the atlas is dereferenced below.
        if (!Storage::StorageSystem::TryLoadLocalizationText(language, text) ||
            !Storage::StorageSystem::TryLoadLocalizationSprite(language, atlas) || !atlas) {
            Engine::Log::Warning("Localization of " + Name(language) + " is missing; the language has no table.");
            continue;
        }
        LocalizationData data;
        // A table that cannot be parsed costs only its own language; the loop goes on with the
        // next one.
        try {
            data = LocalizationData::FromJson(text);
        } catch (const std::exception& ex) {
            Engine::Log::Error("Localization text of " + Name(language) + " cannot be read: " + ex.what());
            continue;
        }
        // The atlas hands out copies whose names carry a 7-character suffix.
        auto copies = atlas->GetSprites();
        std::vector<Engine::SpritePtr> sprites;
        sprites.reserve(copies.size());
        for (const auto& s : copies) {
            auto sprite = std::make_shared<Engine::Sprite>();
            // A 12-character name keeps its first 5 characters and a 7-character name becomes
            // empty. Shorter names become empty too: without the size check the unsigned
            // subtraction would wrap and substr would keep the whole name.
            sprite->name = s.name.size() >= 7 ? s.name.substr(0, s.name.size() - 7) : std::string();
            // Every sprite carries the atlas's image; x, y, w and h select its part of it.
            sprite->image = atlas->image;
            sprite->x = s.x;
            sprite->y = s.y;
            sprite->w = s.w;
            sprite->h = s.h;
            sprite->border = s.border;
            sprite->pivot = {s.pivot[0], s.pivot[1]};
            sprites.push_back(std::move(sprite));
        }
        // The sprites must be set before data is moved into the service on the next line.
        data.SetSprites(sprites);
        UpdateLocalizationData(language, std::move(data));
    }
}

// Returns a reference to a function-local static, so the setter, the getter and the reset all work
// on one object, created at first use.
std::optional<LocalizationSystem::Language>& LocalizationSystem::FirstStartLanguage() {
    static std::optional<Language> language;
    return language;
}

std::set<std::pair<LocalizationSystem::Language, LocalizationSystem::TagType>>& LocalizationSystem::ReportedMissingCounts() {
    static std::set<std::pair<Language, TagType>> reported;
    return reported;
}

void LocalizationSystem::ResetForLaunch() {
    FirstStartLanguage().reset();
    ReportedMissingCounts().clear();
}

// A first-start language is returned as it is and the platform is not asked.
bool LocalizationSystem::TryGetSystemLanguage(Language& language) {
    if (FirstStartLanguage()) {
        language = *FirstStartLanguage();
        return true;
    }
    return GameFramework::Platform::PlatformUtility::TryGetLanguage(language);
}

bool LocalizationSystem::TryConvertSystemLanguageToLanguageType(const std::string& systemLanguage, Language& language) {
    return GameFramework::Platform::PlatformUtility::TryConvertSystemLanguageToLanguageType(systemLanguage, language);
}

// The fallback also serves when no localization service exists. It passes through the same
// formatter as a table text, so it must use the same placeholders for the values.
std::string LocalizationSystem::FormatText(const std::string& key, const std::vector<std::string>& values,
                                           const std::string& fallback) {
    std::string pattern;
    auto* service = GameFramework::Localization::LocalizationSystem::Instance();
    if (!service || !service->TryGetText(key, pattern)) pattern = fallback;
    return GameFramework::Localization::TextFormat::Format(pattern, values);
}

}  // namespace Brindle::Localization
