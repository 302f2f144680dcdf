// Placeholder bodies: every event is accepted and dropped until the analytics service is built.
#include "game/Analytics/AnalyticsManager.h"

#include <string>

namespace Brindle::Analytics {

AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Initialize() { isInitialized = true; }

void AnalyticsManager::LogFullAdsShow() {}
void AnalyticsManager::LogFullAdsByLevel(std::int32_t) {}
void AnalyticsManager::LogFullAds(Ads::InterRequestSource) {}
void AnalyticsManager::LogFullAdsWithVersion(Ads::InterRequestSource) {}
void AnalyticsManager::LogFullAdsIsReady(bool) {}
void AnalyticsManager::LogFullAdsIsReadyAfterFirstShow(bool) {}
void AnalyticsManager::LogVideoAdsShow() {}
void AnalyticsManager::LogVideoAdsByLevel(std::int32_t) {}
void AnalyticsManager::LogRewardedFullAdsByLevel(std::int32_t) {}
void AnalyticsManager::LogVideoAds(Ads::RewardRequestSource) {}
void AnalyticsManager::LogVideoAdsWithVersion(Ads::RewardRequestSource) {}
void AnalyticsManager::LogOpenAds() {}
void AnalyticsManager::LogOpenAdsWithVersion() {}
void AnalyticsManager::LogNativeAds(Ads::NativeRequestSource) {}
void AnalyticsManager::LogNativeAdsWithVersion(Ads::NativeRequestSource) {}
void AnalyticsManager::LogNetworkConnect(bool) {}
void AnalyticsManager::LogNetworkUseable(bool) {}
void AnalyticsManager::LogLevelPass(std::int32_t, std::int32_t) {}
void AnalyticsManager::LogLevelPassWithVersion(std::int32_t, std::int32_t) {}
void AnalyticsManager::LogLevelPassedLevel(std::int32_t) {}
void AnalyticsManager::LogSkipLevel(std::int32_t, std::int32_t) {}
void AnalyticsManager::LogLevelUseProps1(std::int32_t) {}
void AnalyticsManager::LogLevelUseProps2(std::int32_t) {}
void AnalyticsManager::LogLevelResurrectWay(std::int32_t, bool) {}
void AnalyticsManager::LogTestSymbolPlayer(const std::string&) {}
void AnalyticsManager::LogTestSymbolLevelPassed(const std::string&, std::int32_t) {}
void AnalyticsManager::LogTestSymbolVideoAds(const std::string&, Ads::RewardRequestSource) {}
void AnalyticsManager::LogTestSymbolFullAds(const std::string&, Ads::InterRequestSource) {}
void AnalyticsManager::LogTestQuestionCategoryPlayer(const std::string&) {}
void AnalyticsManager::LogTestQuestionCategoryVideoAds(const std::string&, Ads::RewardRequestSource) {}
void AnalyticsManager::LogTestQuestionCategoryFullAds(const std::string&, Ads::InterRequestSource) {}
void AnalyticsManager::Log(const std::string&, const std::optional<std::string>&, const std::optional<std::string>&) {}
void AnalyticsManager::Log(const std::string&, const Parameters&) {}
void AnalyticsManager::LogEvent(const std::string&, const std::optional<Parameters>&) {}

std::string AnalyticsManager::GetGroup(std::int32_t levelIndex, std::int32_t groupCount) {
    return "group" + std::to_string(levelIndex / groupCount + 1);
}
std::string AnalyticsManager::GetLevel(std::int32_t levelIndex) { return std::to_string(levelIndex + 1); }
std::string AnalyticsManager::GetLevelQuestionIndex(std::int32_t levelIndex, std::int32_t questionIndex) {
    return std::to_string(levelIndex + 1) + "-" + std::to_string(questionIndex + 1);
}
std::string AnalyticsManager::GetLanguageCode() { return "EN"; }
std::string AnalyticsManager::GetVersion() { return "V0"; }
std::string AnalyticsManager::ToString(Ads::RewardRequestSource) { return {}; }
std::string AnalyticsManager::ToString(Ads::InterRequestSource) { return {}; }
std::string AnalyticsManager::ToString(Ads::NativeRequestSource) { return {}; }

}  // namespace Brindle::Analytics
