/*
 * Opens the support mail and the privacy page through the platform. For the mail, Gather collects
 * facts about the device and the player, InfoLines turns them into plain text, and MailAddress
 * encodes the pieces and joins them into one mailto address. Both openings cancel the next
 * interstitial first and take their target from a setting with a default behind it.
 */
#include "game/UI/Settings/SupportMail.h"

#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "engine/core/Settings.h"
#include "engine/core/Strings.h"
#include "game/Ads/AdsController.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameMode.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/SystemManager.h"

namespace Brindle::UI::Settings {

namespace {

using GameFramework::Platform::PlatformUtility;

// Trimming comes after the lookup, so a setting that exists but holds only blanks also gives the
// fallback.
std::string Setting(const char* key, const char* fallback) {
    std::string value(Engine::Trim(Engine::Settings::GetString(key, fallback)));
    return value.empty() ? std::string(fallback) : value;
}

// One mailbox: everything but the unreserved characters and its one '@' is escaped, so
// neither a second recipient (, ;) nor a query or fragment (? & #) can come from it.
std::string EncodeMailbox(const std::string& address) {
    // The last '@' is the separator. An earlier one belongs to the name and is escaped, so a@b@c
    // becomes a%40b@c.
    const auto at = address.rfind('@');
    if (at == std::string::npos) return PlatformUtility::EncodeQueryValue(address);
    return PlatformUtility::EncodeQueryValue(address.substr(0, at)) + "@" +
           PlatformUtility::EncodeQueryValue(address.substr(at + 1));
}

void CancelNextInterstitial() {
    if (auto* ads = SystemManager::Ads()) ads->CancelNextInterstitial();
}

}  // namespace

SupportMail::Facts SupportMail::Gather() {
    Facts facts;
    facts.productName = PlatformUtility::GetProductName();
    facts.operatingSystem = PlatformUtility::GetOperatingSystem();
    facts.deviceModel = PlatformUtility::GetDeviceModel();
    PlatformUtility::GetScreenSize(facts.screenWidth, facts.screenHeight);
    auto* game = SystemManager::GameSystem();
    auto* player = SystemManager::Player();
    // The player's level counts from 0, hence the + 1. Without a game or player system the level
    // stays at the 1 that Facts starts with.
    if (game && player) facts.level = player->GetCurrentLevel(game->Game().CurrentTag(), GameMode::Normal) + 1;
    auto* localization = SystemManager::Localization();
    facts.language = std::string(ToString(localization ? localization->CurrentLanguage()
                                                       : GameFramework::Localization::Language::English));
    facts.versionName = PlatformUtility::GetVersionName();
    return facts;
}

std::string SupportMail::Subject(const Facts& facts) { return facts.productName + " Support"; }

// The lines stay unencoded here, the non-ASCII multiplication sign included, because MailAddress
// encodes each one; encoding here as well would do it twice.
std::vector<std::string> SupportMail::InfoLines(const Facts& facts) {
    return {
        "Please don't delete the important info below!",
        "System Version:" + facts.operatingSystem,
        "Model:" + facts.deviceModel,
        "Screen:" + std::to_string(facts.screenWidth) + "\u00D7" + std::to_string(facts.screenHeight),
        "Level:" + std::to_string(facts.level),
        "Level Language:" + facts.language,
        "APP Version:" + facts.versionName,
    };
}

std::string SupportMail::MailAddress(const std::string& supportAddress, const Facts& facts) {
    std::string body;
    // The breaks are added ready encoded. Passed through EncodeQueryValue with the text, their %
    // would become %25 and show up as characters in the mail.
    for (int i = 0; i < kLeadingLineBreaks; ++i) body += kLineBreak;
    const auto lines = InfoLines(facts);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A break goes between lines only, so the body ends with the last line's text.
        if (i > 0) body += kLineBreak;
        body += PlatformUtility::EncodeQueryValue(lines[i]);
    }
    // Trimmed here too, since a caller may pass an address that did not come from SupportAddress.
    return "mailto:" + EncodeMailbox(std::string(Engine::Trim(supportAddress))) +
           "?subject=" + PlatformUtility::EncodeQueryValue(Subject(facts)) + "&body=" + body;
}

std::string SupportMail::SupportAddress() { return Setting(kSupportMailSetting, kDefaultSupportMail); }

std::string SupportMail::PrivacyPolicyAddress() {
    // A whole address needs EncodeAddress; EncodeQueryValue would escape its : and / as well.
    return PlatformUtility::EncodeAddress(Setting(kPrivacyPolicySetting, kDefaultPrivacyPolicy));
}

bool SupportMail::OpenSupportMail() {
    CancelNextInterstitial();
    return PlatformUtility::OpenAddress(MailAddress(SupportAddress(), Gather()));
}

bool SupportMail::OpenPrivacyPolicy() {
    CancelNextInterstitial();
    return PlatformUtility::OpenAddress(PrivacyPolicyAddress());
}

}  // namespace Brindle::UI::Settings
