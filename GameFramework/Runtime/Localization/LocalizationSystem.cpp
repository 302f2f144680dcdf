/*
 * Holds a fixed list of languages, at most one current language and a table of texts and sprites
 * per language, and answers lookups from them. The constructor fills the list and its index;
 * tables arrive later through UpdateLocalizationData. A lookup without a language argument is
 * forwarded to the overload that takes one. UpdateCurrentLanguage stores the new language before
 * it raises the event, so a handler that looks its text up again already gets the new one.
 */
#include "GameFramework/Runtime/Localization/LocalizationSystem.h"

#include "engine/core/Log.h"

namespace GameFramework::Localization {

namespace {
LocalizationSystem* instance = nullptr;
}

LocalizationSystem::LocalizationSystem(Language current, const std::vector<LanguageInfo>& infos) {
    for (const auto& info : infos) {
        if (languageInfoIndex.count(info.Language())) continue;
        // size() is read before the push, so it is the position the record is about to take: the
        // first record gets 0.
        languageInfoIndex.emplace(info.Language(), languageInfos.size());
        languageInfos.push_back(info);
    }
    if (IsKnownLanguage(current)) {
        // Set directly and without an event, since nobody can have subscribed during construction.
        currentLanguage = current;
    } else {
        Engine::Log::Error("Language is not available.");
    }
    instance = this;
}

LocalizationSystem::~LocalizationSystem() {
    // A newer service may have taken the slot, and destroying the older one must not clear it.
    if (instance == this) instance = nullptr;
}

LocalizationSystem* LocalizationSystem::Instance() { return instance; }

const LanguageInfo* LocalizationSystem::CurrentLanguageInfo() const {
    return currentLanguage ? GetLanguageInfo(*currentLanguage) : nullptr;
}

std::vector<Language> LocalizationSystem::GetKnownLanguageKeys() const {
    std::vector<Language> keys;
    keys.reserve(languageInfos.size());
    for (const auto& info : languageInfos) keys.push_back(info.Language());
    return keys;
}

bool LocalizationSystem::IsKnownLanguage(Language language) const { return languageInfoIndex.count(language) != 0; }

const LanguageInfo* LocalizationSystem::GetLanguageInfo(Language language) const {
    auto it = languageInfoIndex.find(language);
    // The pointer leads into languageInfos, which does not change after construction, so it holds
    // as long as the service lives.
    return it == languageInfoIndex.end() ? nullptr : &languageInfos[it->second];
}

void LocalizationSystem::UpdateLocalizationData(Language language, LocalizationData data) {
    if (!IsKnownLanguage(language)) return;
    // No event is raised here, so a text already shown keeps its wording until its next refresh.
    localizationDataMap.insert_or_assign(language, std::move(data));
}

bool LocalizationSystem::TryGetText(const std::string& key, std::string& text) const {
    if (!currentLanguage) {
        text.clear();
        return false;
    }
    return TryGetText(*currentLanguage, key, text);
}

bool LocalizationSystem::TryGetText(Language language, const std::string& key, std::string& text) const {
    auto it = localizationDataMap.find(language);
    if (it == localizationDataMap.end()) {
        text.clear();
        return false;
    }
    return it->second.TryGetText(key, text);
}

bool LocalizationSystem::TryGetSprite(const std::string& key, Engine::SpritePtr& sprite) const {
    if (!currentLanguage) {
        sprite.reset();
        return false;
    }
    return TryGetSprite(*currentLanguage, key, sprite);
}

bool LocalizationSystem::TryGetSprite(Language language, const std::string& key, Engine::SpritePtr& sprite) const {
    auto it = localizationDataMap.find(language);
    if (it == localizationDataMap.end()) {
        sprite.reset();
        return false;
    }
    return it->second.TryGetSprite(key, sprite);
}

void LocalizationSystem::UpdateCurrentLanguage(Language language) {
    if (!IsKnownLanguage(language)) return;
    if (currentLanguage && *currentLanguage == language) return;
    currentLanguage = language;
    // The check at the top guarantees a record, so the dereference cannot meet null.
    onLanguageChanged.Invoke(this, *GetLanguageInfo(language));
}

}  // namespace GameFramework::Localization
