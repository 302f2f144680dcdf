#pragma once
// Analytics events: named events with at most a few string parameters, queued until the
// analytics service is ready and then handed over in the order logged. The names, keys and
// value formats are what the analytics back end reads; they must not change.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/Ads/AdSources.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Analytics {

class AnalyticsManager {
public:
    using Parameters = std::map<std::string, std::string>;

    // Starts every line the debug log gets for a sent event.
    static constexpr const char* kDebugLogPrefix = "Analytics: ";

    AnalyticsManager();
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Starts the service's readiness check without waiting for it.
    void Initialize();
    bool IsInitialized() const { return isInitialized; }
    bool IsAvailable() const { return isAvailable; }
    // Events logged and not yet handed to the service.
    std::size_t QueuedCount() const { return eventDataQueue.size(); }

    // Ads.
    void LogFullAdsShow();
    void LogFullAdsByLevel(std::int32_t level);
    void LogFullAds(Ads::InterRequestSource source);
    void LogFullAdsWithVersion(Ads::InterRequestSource source);
    void LogFullAdsIsReady(bool ready);
    void LogFullAdsIsReadyAfterFirstShow(bool ready);
    void LogVideoAdsShow();
    void LogVideoAdsByLevel(std::int32_t level);
    void LogRewardedFullAdsByLevel(std::int32_t level);
    void LogVideoAds(Ads::RewardRequestSource source);
    void LogVideoAdsWithVersion(Ads::RewardRequestSource source);
    void LogOpenAds();
    void LogOpenAdsWithVersion();
    void LogNativeAds(Ads::NativeRequestSource source);
    void LogNativeAdsWithVersion(Ads::NativeRequestSource source);

    // The loading screen's two connectivity checks.
    void LogNetworkConnect(bool on);
    void LogNetworkUseable(bool on);

    // Levels (level and question from 0). The events above are the standard levels' own.
    // A practice level (any tag but Normal) reports under an event of its own instead, so
    // the practice never mixes into the standard funnels that the back end counts by event
    // name: "Practice" before the standard name, the tag's name as the key, the same value
    // ("PracticeLevelPassed_EN_question" {"Addition_2Digits": "3-2"}). The _version events
    // compare install versions over the standard levels and have no practice form.
    using TagType = Strategy::Category::TagType;
    void LogLevelPass(std::int32_t level, std::int32_t question, TagType tag = TagType::Normal);
    void LogLevelPassWithVersion(std::int32_t level, std::int32_t question, TagType tag = TagType::Normal);
    void LogLevelPassedLevel(std::int32_t level, TagType tag = TagType::Normal);
    void LogSkipLevel(std::int32_t level, std::int32_t question, TagType tag = TagType::Normal);
    void LogLevelUseProps1(std::int32_t level, TagType tag = TagType::Normal);
    void LogLevelUseProps2(std::int32_t level, TagType tag = TagType::Normal);
    void LogLevelResurrectWay(std::int32_t level, bool isGem, TagType tag = TagType::Normal);
    static constexpr const char* kPracticePrefix = "Practice";

    // A/B reporting; the type names are passed as they are reported.
    void LogTestSymbolPlayer(const std::string& type);
    void LogTestSymbolLevelPassed(const std::string& type, std::int32_t level);
    void LogTestSymbolVideoAds(const std::string& type, Ads::RewardRequestSource source);
    void LogTestSymbolFullAds(const std::string& type, Ads::InterRequestSource source);
    void LogTestQuestionCategoryPlayer(const std::string& type);
    void LogTestQuestionCategoryVideoAds(const std::string& type, Ads::RewardRequestSource source);
    void LogTestQuestionCategoryFullAds(const std::string& type, Ads::InterRequestSource source);

    // The generic loggers: one parameter when key and value are both present, else none.
    void Log(const std::string& eventName, const std::optional<std::string>& key,
             const std::optional<std::string>& value);
    void Log(const std::string& eventName, const Parameters& parameters);
    void LogEvent(const std::string& eventName, const std::optional<Parameters>& parameters);

    // Value formats (indices from 0 in, texts from 1 out).
    static std::string GetGroup(std::int32_t levelIndex, std::int32_t groupCount);
    static std::string GetLevel(std::int32_t levelIndex);
    static std::string GetLevelQuestionIndex(std::int32_t levelIndex, std::int32_t questionIndex);
    static std::string GetLanguageCode();
    static std::string GetVersion();
    static std::string ToString(Ads::RewardRequestSource source);
    static std::string ToString(Ads::InterRequestSource source);
    static std::string ToString(Ads::NativeRequestSource source);

    // The debug-log line of a sent event: prefix, name, and ": { key: value, ... }".
    static std::string DebugLine(const std::string& eventName, const std::optional<Parameters>& parameters);

private:
    void DependencyChecked(int status, const std::string& statusName);
    void SendQueued();
    static void Send(const std::string& eventName, const std::optional<Parameters>& parameters);

    std::deque<std::pair<std::string, std::optional<Parameters>>> eventDataQueue;
    bool isInitialized = false;
    bool isAvailable = false;
    // The readiness answer may arrive after the manager is gone.
    std::shared_ptr<AnalyticsManager*> self;
};

}  // namespace Brindle::Analytics
