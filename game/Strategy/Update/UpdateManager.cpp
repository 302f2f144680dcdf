/*
 * Turns the configured update rules into one decision about prompting for an app update.
 * CheckUpdate gathers the version code, the stored region and the stored remind count;
 * GetRemindTime picks the rule through IsMatch, and GetUpdateType weighs its remind times against
 * the count. Only CheckUpdate changes the manager's flags and the stored count. A configuration
 * has to be set before it is called, or it decides nothing.
 */
#include "game/Strategy/Update/UpdateManager.h"

#include <cctype>

#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::Update {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter because std::tolower is undefined for negative values other than EOF,
        // and a plain char may be signed.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool UpdateManager::IsMatch(std::string_view text, std::string_view target, bool defaultMatch) {
    if (text.empty()) return defaultMatch;
    const std::string_view wanted = Engine::Trim(target);
    if (wanted.empty()) return false;
    std::size_t start = 0;
    // With "17, 18" and target "18", the second pass starts at 3 and trims " 18" to a match. After
    // a trailing comma start equals the size, which substr still accepts; the empty part is
    // skipped.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        const std::string_view part = Engine::Trim(text.substr(start, end - start));
        if (!part.empty() && EqualsIgnoringCase(part, wanted)) return true;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return false;
}

std::int32_t UpdateManager::GetRemindTime(const Update::UpdateConfig& config, const std::string& region,
                                          std::int32_t version) {
    const std::string versionText = std::to_string(version);
    for (const auto& rule : config.Update.Type) {
        // An empty version list matches no version, while an empty country list matches every
        // region. The first match wins even when its remind times are 0, so the order of the rules
        // matters.
        if (IsMatch(rule.RemindVersion, versionText, false) && IsMatch(rule.Country, region, true)) {
            return rule.RemindTimes;
        }
    }
    return 0;
}

Update::UpdateType UpdateManager::GetUpdateType(const Update::UpdateConfig& config, const std::string& region,
                                                std::int32_t versionCode, std::int32_t currentRemindCount,
                                                std::int32_t& remindTime) {
    remindTime = GetRemindTime(config, region, versionCode);
    if (remindTime <= 0) return Update::UpdateType::None;
    if (remindTime >= kForceRemindTimes) return Update::UpdateType::ForceUpdate;
    // With remind times 3, counts 0 to 2 give a suggestion and 3 gives NoRemindUpdate.
    return currentRemindCount < remindTime ? Update::UpdateType::SuggestUpdate : Update::UpdateType::NoRemindUpdate;
}

Update::UpdateType UpdateManager::GetUpdateType(const Update::UpdateConfig& config, std::int32_t versionCode,
                                                std::int32_t currentRemindCount, std::int32_t& remindTime) {
    std::string region;
    // Without storage the region stays empty, so only rules with an empty country list can match.
    if (auto* storage = SystemManager::Storage()) region = storage->Application().Version().Region();
    return GetUpdateType(config, region, versionCode, currentRemindCount, remindTime);
}

bool UpdateManager::CheckUpdate() {
    if (isChecked || isShowUpdate || !updateConfig) return false;
    // Set after the configuration test, so a call made too early does not use up the check, but
    // before the storage test, so missing storage does.
    isChecked = true;
    auto* storage = SystemManager::Storage();
    if (!storage) return false;
    auto& other = storage->UserData().Other();
    const std::int32_t versionCode = GameFramework::Platform::PlatformUtility::GetVersionCode();
    const std::string& region = storage->Application().Version().Region();
    std::int32_t remindTime = 0;
    updateType = GetUpdateType(*updateConfig, region, versionCode, other.AppUpdateRemindCount(), remindTime);

    Engine::Log::Info("AppUpdate: { Remind time: " + std::to_string(remindTime) + " }");
    Engine::Log::Info("AppUpdate: { Region name: " + region + " }");
    Engine::Log::Info("AppUpdate: { Version code: " + std::to_string(versionCode) + " }");
    Engine::Log::Info("AppUpdate: { Show remind: " + std::to_string(other.AppUpdateRemindCount()) + " }");
    Engine::Log::Info("AppUpdate: { Update type: " + std::string(ToString(updateType)) + " }");

    switch (updateType) {
        case Update::UpdateType::SuggestUpdate:
        case Update::UpdateType::ForceUpdate: return true;
        case Update::UpdateType::NoRemindUpdate: return false;
        case Update::UpdateType::None: break;
    }
    // Only None gets here. NoRemindUpdate returns above and keeps its count; a reset there would
    // start the suggestions again.
    other.SetAppUpdateRemindCount(0);
    return false;
}

}  // namespace Brindle::Strategy::Update
