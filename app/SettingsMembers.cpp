/*
 * Builds the list of setting names the program knows, each with the kind of value it takes. Many
 * names come from constants of the classes concerned, others are literals, and a loop derives two
 * more for each kind of ad. The list is built anew on each call and returned by value, so a caller
 * may change its copy.
 */
#include "app/SettingsMembers.h"

#include <string>

#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "Runtime/Core/ContentPassPhrase.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/render/CanvasResolution.h"
#include "game/Ads/Push/PushManager.h"
#include "game/Game/PlayAids.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/Update/ConfigDownloader.h"
#include "game/Tools/WebConnectionChecker.h"
#include "game/UI/Settings/SupportMail.h"

namespace App {

std::vector<Engine::Settings::Member> KnownSettings() {
    using Kind = Engine::Settings::Kind;
    // A name taken from a constant follows when that constant changes; a literal such as
    // "countryCode" has to be kept equal by hand to the text its reader uses.
    std::vector<Engine::Settings::Member> members{
        {Brindle::Strategy::Update::ConfigDownloader::kGameServerSetting, Kind::String},
        {std::string(Brindle::Core::kContentPassPhraseSetting), Kind::String, true},
        {Brindle::Tools::WebConnectionChecker::kProbeSetting, Kind::String},
        {Brindle::Ads::PushUtil::PushManager::kPromotionServerSetting, Kind::String},
        {Brindle::Ads::PushUtil::PushManager::kSizeModeSetting, Kind::String},
        {Brindle::Ads::PushUtil::PushManager::kPanelSizeSetting, Kind::String},
        {Brindle::Ads::PushUtil::PushManager::kCellSizeSetting, Kind::String},
        {Brindle::Ads::PushUtil::PushManager::kCellSpacingSetting, Kind::String},
        {Brindle::Ads::PushUtil::PushManager::kShowModeSetting, Kind::String},
        {Brindle::Ads::PushUtil::PushManager::kShowDelaySetting, Kind::Number},
        {GameFramework::Platform::PlatformUtility::kStorePageSetting, Kind::String},
        {Brindle::UI::Settings::SupportMail::kSupportMailSetting, Kind::String},
        {Brindle::UI::Settings::SupportMail::kPrivacyPolicySetting, Kind::String},
        {Engine::Analytics::kEndpointSetting, Kind::String},
        {Brindle::Strategy::Category::CategoryManager::kPracticeSetting, Kind::Bool},
        // The desktop stand-ins of the platform services.
        {"countryCode", Kind::String},
        {"installedPackages", Kind::String},
        {"consentRequired", Kind::Bool},
        {"consentError", Kind::String},
        {"consentRefused", Kind::Bool},
        {"ads", Kind::String},
        {"adsFailLoads", Kind::String},
        {"adsRewardedVideoSeconds", Kind::Number},
        // The browser's canvas.
        {Engine::CanvasResolution::kFloorSetting, Kind::Number},
        // Learning aids of play.
        {Brindle::Game::PlayAids::kRelaxedSetting, Kind::Bool},
        {Brindle::Game::PlayAids::kShowRightAnswerSetting, Kind::Bool},
    };
    // The fill rate (0..1) and load latency (seconds) of every kind of house ad.
    for (int k = 0; k < Engine::kAdKindCount; ++k) {
        // The cast needs the AdKind values to run from 0 to kAdKindCount - 1 without gaps. Held as
        // a std::string, the name can be joined to the literals below with +.
        const std::string kind = Engine::ToString(static_cast<Engine::AdKind>(k));
        // The kind's text becomes the middle of the name: "Banner" gives adsBannerFill and
        // adsBannerLatency. Changing what ToString returns therefore renames both settings.
        members.push_back({"ads" + kind + "Fill", Kind::Number});
        members.push_back({"ads" + kind + "Latency", Kind::Number});
    }
    return members;
}

}  // namespace App
