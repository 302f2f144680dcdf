/*
 * Turns game happenings such as ads shown, levels passed and A/B variants into named analytics
 * events with string parameters, and hands them to the platform's analytics service and the debug
 * log. The typed loggers only build a name, a key and a value; they meet in LogEvent, which puts
 * the event in a queue. Initialize has to run first, because LogEvent drops whatever comes before
 * it. The queue then holds events until the service's dependency check reports it available, and
 * from then on each event is sent as soon as it is logged, in the same order.
 */
#include "game/Analytics/AnalyticsManager.h"

#include <cctype>
#include <string>

#include "GameFramework/Runtime/Localization/LanguageInfo.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "game/ConstValue.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"
#include "game/Test/LogManager.h"

namespace Brindle::Analytics {

namespace {
const char* OnOff(bool on) { return on ? "on" : "off"; }
const char* YesNo(bool yes) { return yes ? "yes" : "no"; }

// A key with no entry gives an empty string rather than an error, so an enum value missing from
// one of the tables below is still logged, with an empty value.
template <typename Map, typename Key>
std::string Lookup(const Map& map, Key key) {
    auto it = map.find(key);
    return it != map.end() ? it->second : std::string();
}
}  // namespace

AnalyticsManager::AnalyticsManager() = default;
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Initialize() {
    // Running the rest twice would replace self, and the first check's pending callback would then
    // find its weak pointer expired and do nothing.
    if (isInitialized) {
        Engine::Log::Error("AnalyticsManager: initialized twice; the second call is ignored.");
        return;
    }
    // The callback may come after this object is gone. It holds only a weak pointer to self, so
    // once the manager has released self the lock fails and the dead object is not touched.
    self = std::make_shared<AnalyticsManager*>(this);
    std::weak_ptr<AnalyticsManager*> weak = self;
    Engine::Analytics::CheckDependencies([weak](int status, const std::string& statusName) {
        if (auto alive = weak.lock()) (*alive)->DependencyChecked(status, statusName);
    });
    // LogEvent refuses events until this is set, so a check that answers within the call above
    // finds an empty queue and merely marks the service available.
    isInitialized = true;
}

void AnalyticsManager::DependencyChecked(int status, const std::string& statusName) {
    if (status != Engine::Analytics::kStatusAvailable) {
        // Events stay queued for the rest of the run.
        Engine::Log::Error("AnalyticsManager: the analytics service is not available: " + statusName);
        return;
    }
    // Set before the queue is emptied, so that later calls to LogEvent send at once instead of
    // waiting for another check.
    isAvailable = true;
    Engine::Log::Info("AnalyticsManager: the analytics service is " + statusName);
    // Delivers what was logged while the check was still running, oldest first.
    SendQueued();
}

// --- ads ---

void AnalyticsManager::LogFullAdsShow() { Log("FullAdsShow", std::nullopt, std::nullopt); }
void AnalyticsManager::LogFullAdsByLevel(std::int32_t level) {
    // The group is the parameter's key and the level its value. With groups of 95, level index 94
    // is sent as group1 = "95" and index 95 as group2 = "96".
    Log("FullAdsByLevel", GetGroup(level, 95), GetLevel(level));
}
void AnalyticsManager::LogFullAds(Ads::InterRequestSource source) { Log("FullAds", "Type", ToString(source)); }
void AnalyticsManager::LogFullAdsWithVersion(Ads::InterRequestSource source) {
    // Here the version is the key and the source the value, for example V12 = "Complete";
    // LogOpenAdsWithVersion has no source and sends the version as the value of "Type".
    Log("FullAds_version", GetVersion(), ToString(source));
}
void AnalyticsManager::LogFullAdsIsReady(bool ready) { Log("FullAdsIsReady", "state", YesNo(ready)); }
void AnalyticsManager::LogFullAdsIsReadyAfterFirstShow(bool ready) {
    Log("FullAdsIsReadyAfterFirstShow", "state", YesNo(ready));
}
void AnalyticsManager::LogVideoAdsShow() { Log("VideoAdsShow", std::nullopt, std::nullopt); }
void AnalyticsManager::LogVideoAdsByLevel(std::int32_t level) {
    Log("VideoAdsByLevel", GetGroup(level, 95), GetLevel(level));
}
void AnalyticsManager::LogRewardedFullAdsByLevel(std::int32_t level) {
    Log("RewardedFullAdsByLevel", GetGroup(level, 95), GetLevel(level));
}
void AnalyticsManager::LogVideoAds(Ads::RewardRequestSource source) { Log("VideoAds", "Type", ToString(source)); }
void AnalyticsManager::LogVideoAdsWithVersion(Ads::RewardRequestSource source) {
    Log("VideoAds_version", GetVersion(), ToString(source));
}
void AnalyticsManager::LogOpenAds() { Log("OpenAds", std::nullopt, std::nullopt); }
void AnalyticsManager::LogOpenAdsWithVersion() { Log("OpenAds_version", "Type", GetVersion()); }
void AnalyticsManager::LogNativeAds(Ads::NativeRequestSource source) { Log("NativeAds", "Type", ToString(source)); }
// The back end reads the source here too, under the same key.
void AnalyticsManager::LogNativeAdsWithVersion(Ads::NativeRequestSource source) {
    Log("NativeAds_version", "Type", ToString(source));
}

// --- connectivity ---

void AnalyticsManager::LogNetworkConnect(bool on) { Log("NetworkConnect", "state", OnOff(on)); }
void AnalyticsManager::LogNetworkUseable(bool on) { Log("NetworkUseable", "state", OnOff(on)); }

// --- levels ---

namespace {
using Strategy::Category::TagType;
// Every tag other than Normal counts as practice, so a newly added tag is reported under the
// practice names without further changes.
bool IsPractice(TagType tag) { return tag != TagType::Normal; }
std::string TagName(TagType tag) { return std::string(Strategy::Category::ToString(tag)); }
}  // namespace

void AnalyticsManager::LogLevelPass(std::int32_t level, std::int32_t question, TagType tag) {
    if (IsPractice(tag)) {
        // The parentheses make the right side a std::string before the prefix is joined to it.
        // Practice events use the tag's name as the key, in place of the level group.
        Log(kPracticePrefix + ("LevelPassed_" + GetLanguageCode() + "_question"), TagName(tag),
            GetLevelQuestionIndex(level, question));
        return;
    }
    // In English, level index 0 with question index 2 is sent as LevelPassed_EN_question with
    // group1 = "1-3".
    Log("LevelPassed_" + GetLanguageCode() + "_question", GetGroup(level, 100), GetLevelQuestionIndex(level, question));
}
void AnalyticsManager::LogLevelPassWithVersion(std::int32_t level, std::int32_t question, TagType tag) {
    // Practice levels have no version event, so nothing is logged for them here.
    if (IsPractice(tag)) return;
    Log("LevelPassed_" + GetLanguageCode() + "_question_version", GetVersion(), GetLevelQuestionIndex(level, question));
}
void AnalyticsManager::LogLevelPassedLevel(std::int32_t level, TagType tag) {
    if (IsPractice(tag)) {
        Log(kPracticePrefix + ("LevelPassed_" + GetLanguageCode() + "_level"), TagName(tag), GetLevel(level));
        return;
    }
    Log("LevelPassed_" + GetLanguageCode() + "_level", GetGroup(level, 100), GetLevel(level));
}
void AnalyticsManager::LogSkipLevel(std::int32_t level, std::int32_t question, TagType tag) {
    if (IsPractice(tag)) {
        Log(kPracticePrefix + ("SkipLevel_" + GetLanguageCode()), TagName(tag), GetLevelQuestionIndex(level, question));
        return;
    }
    Log("SkipLevel_" + GetLanguageCode(), GetGroup(level, 100), GetLevelQuestionIndex(level, question));
}
void AnalyticsManager::LogLevelUseProps1(std::int32_t level, TagType tag) {
    if (IsPractice(tag)) {
        Log(kPracticePrefix + ("LevelUseProps1_" + GetLanguageCode()), TagName(tag), GetLevel(level));
        return;
    }
    // Unlike the practice branch, the normal one ends its name in "_version" and uses the version
    // as its key.
    Log("LevelUseProps1_" + GetLanguageCode() + "_version", GetVersion(), GetLevel(level));
}
void AnalyticsManager::LogLevelUseProps2(std::int32_t level, TagType tag) {
    if (IsPractice(tag)) {
        Log(kPracticePrefix + ("LevelUseProps2_" + GetLanguageCode()), TagName(tag), GetLevel(level));
        return;
    }
    Log("LevelUseProps2_" + GetLanguageCode() + "_version", GetVersion(), GetLevel(level));
}
// How the player was revived is appended to the key, not the value: "_coin" when isGem is true,
// "_video" otherwise. A normal level with version code 12 gives the key V12_coin or V12_video. The
// event name carries no language code in either branch.
void AnalyticsManager::LogLevelResurrectWay(std::int32_t level, bool isGem, TagType tag) {
    if (IsPractice(tag)) {
        Log(std::string(kPracticePrefix) + "LevelResurrectWay", TagName(tag) + (isGem ? "_coin" : "_video"),
            GetLevel(level));
        return;
    }
    Log("LevelResurrectWay_version", GetVersion() + (isGem ? "_coin" : "_video"), GetLevel(level));
}

// --- A/B reporting ---

void AnalyticsManager::LogTestSymbolPlayer(const std::string& type) { Log("TestSymbolPlayer", "Type", type); }
void AnalyticsManager::LogTestSymbolLevelPassed(const std::string& type, std::int32_t level) {
    Log("TestSymbolLevelPassed", type, GetLevel(level));
}
void AnalyticsManager::LogTestSymbolVideoAds(const std::string& type, Ads::RewardRequestSource source) {
    // Sends two parameters: the variant under "Type", and the ad source under a key that is the
    // variant's own name, so sources can be told apart by variant within one event.
    Log("TestSymbolVideoAds", Parameters{{"Type", type}, {type, ToString(source)}});
}
void AnalyticsManager::LogTestSymbolFullAds(const std::string& type, Ads::InterRequestSource source) {
    Log("TestSymbolFullAds", Parameters{{"Type", type}, {type, ToString(source)}});
}
void AnalyticsManager::LogTestQuestionCategoryPlayer(const std::string& type) {
    Log("TestQuestionCategoryPlayer", "Type", type);
}
void AnalyticsManager::LogTestQuestionCategoryVideoAds(const std::string& type, Ads::RewardRequestSource source) {
    Log("TestQuestionCategoryVideoAds", Parameters{{"Type", type}, {type, ToString(source)}});
}
void AnalyticsManager::LogTestQuestionCategoryFullAds(const std::string& type, Ads::InterRequestSource source) {
    Log("TestQuestionCategoryFullAds", Parameters{{"Type", type}, {type, ToString(source)}});
}

// --- the generic loggers ---

void AnalyticsManager::Log(const std::string& eventName, const std::optional<std::string>& key,
                           const std::optional<std::string>& value) {
    // Both parts are needed; with only one of them the event goes out without parameters. An empty
    // string still counts as present, so a source without a table entry keeps its key.
    if (key && value) {
        LogEvent(eventName, Parameters{{*key, *value}});
    } else {
        LogEvent(eventName, std::nullopt);
    }
}

void AnalyticsManager::Log(const std::string& eventName, const Parameters& parameters) {
    LogEvent(eventName, parameters);
}

// Events go through the queue even when the service is available, which leaves one sending path
// and keeps them in order.
void AnalyticsManager::LogEvent(const std::string& eventName, const std::optional<Parameters>& parameters) {
    if (!isInitialized) {
        Engine::Log::Error("AnalyticsManager is uninitialized. EventName: " + eventName);
        return;
    }
    eventDataQueue.emplace_back(eventName, parameters);
    if (isAvailable) SendQueued();
}

void AnalyticsManager::SendQueued() {
    while (!eventDataQueue.empty()) {
        // Moved out first, because pop_front destroys the element. Popping before Send also means
        // that an event logged during the send cannot make this one go out twice.
        auto event = std::move(eventDataQueue.front());
        eventDataQueue.pop_front();
        Send(event.first, event.second);
    }
}

void AnalyticsManager::Send(const std::string& eventName, const std::optional<Parameters>& parameters) {
    // An empty parameter set is treated like none at all, here and in DebugLine.
    if (!parameters || parameters->empty()) {
        Engine::Analytics::LogEvent(eventName);
    } else {
        Engine::AnalyticsParameters list(parameters->begin(), parameters->end());
        Engine::Analytics::LogEvent(eventName, list);
    }
    // The events have a file of their own; the debug log only shows them, it does not echo them.
    Test::LogManager::Log(DebugLine(eventName, parameters), false);
}

// Writes the prefix, the event name and, if there are parameters, a list in braces, such as
// "FullAds: { Type: Complete }" after the prefix.
std::string AnalyticsManager::DebugLine(const std::string& eventName, const std::optional<Parameters>& parameters) {
    std::string line = kDebugLogPrefix + eventName;
    if (parameters && !parameters->empty()) {
        line += ": { ";
        bool first = true;
        for (const auto& [key, value] : *parameters) {
            if (!first) line += ", ";
            first = false;
            line += key;
            line += ": ";
            line += value;
        }
        line += " }";
    }
    return line;
}

// --- value formats ---

std::string AnalyticsManager::GetGroup(std::int32_t levelIndex, std::int32_t groupCount) {
    // groupCount is the number of levels in a group, not the number of groups, and must not be
    // zero. Integer division puts indices 0 to 99 in group1 and 100 to 199 in group2 when it is
    // 100.
    return "group" + std::to_string(levelIndex / groupCount + 1);
}
std::string AnalyticsManager::GetLevel(std::int32_t levelIndex) { return std::to_string(levelIndex + 1); }
// Both indices count from zero and are reported from one, so 0 and 0 become "1-1".
std::string AnalyticsManager::GetLevelQuestionIndex(std::int32_t levelIndex, std::int32_t questionIndex) {
    return std::to_string(levelIndex + 1) + "-" + std::to_string(questionIndex + 1);
}

// Gives the upper-case code that becomes part of the level events' names. The language info is
// asked first, and the enum is used only when there is none.
std::string AnalyticsManager::GetLanguageCode() {
    using GameFramework::Localization::Language;
    std::string code;
    if (auto* localization = SystemManager::Localization()) {
        if (const auto* info = localization->CurrentLanguageInfo()) {
            code = info->TwoLetterISOLanguageName();
        } else {
            switch (localization->CurrentLanguage()) {
                case Language::English: code = "en"; break;
                case Language::Spanish: code = "es"; break;
                case Language::Portuguese: code = "pt"; break;
                case Language::French: code = "fr"; break;
                case Language::German: code = "de"; break;
            }
        }
    }
    // Covers a missing localization system, an empty code from the language info and a language
    // outside the five cases above; all of them are counted as English.
    if (code.empty()) code = "en";
    // The cast to unsigned char is needed because std::toupper is undefined for negative char
    // values other than EOF.
    for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::string AnalyticsManager::GetVersion() {
    // Stands when there is no storage system to ask, so the result always has a number after the
    // "V".
    std::int32_t code = ConstValue::defaultVersionCode;
    if (auto* storage = SystemManager::Storage()) code = storage->Application().Version().InstallVersionCode();
    return "V" + std::to_string(code);
}

std::string AnalyticsManager::ToString(Ads::RewardRequestSource source) {
    using S = Ads::RewardRequestSource;
    // Built once, on the first call. These strings are the reported values, so changing one splits
    // that source's figures between the old and the new name.
    static const std::map<S, std::string> rewardSources{
        {S::ChapterComplete, "Chapter"},
        {S::LevelComplete, "Level"},
        {S::FailedTryAgain, "Restart"},
        {S::FailedRecovery, "Resurrect"},
        {S::GameIcon, "Icon"},
        {S::FreeDiamonds, "Dialog"},
        {S::DailyReward, "DailyReward"},
        {S::SkipLevel, "Skip"},
        {S::Category2ScoreLevelComplete, "Category2ScoreLevel"},
        {S::Category2WinLevelComplete, "Category2WinLevel"},
        {S::Category2WinFailedRecovery, "Category2WinResurrect"},
        {S::Category2WinFailedTryAgain, "Category2WinRestart"},
        {S::Category2WinSkipLevel, "Category2WinSkip"},
    };
    return Lookup(rewardSources, source);
}

std::string AnalyticsManager::ToString(Ads::InterRequestSource source) {
    using S = Ads::InterRequestSource;
    static const std::map<S, std::string> interSources{
        {S::Win, "Complete"},
        {S::Failed, "Failure"},
        {S::AppPause, "Return"},
    };
    return Lookup(interSources, source);
}

std::string AnalyticsManager::ToString(Ads::NativeRequestSource source) {
    using S = Ads::NativeRequestSource;
    // The wording differs from the interstitial table: Win is reported as "Chapter" here but as
    // "Complete" there, so the two tables cannot be merged without changing reported values.
    static const std::map<S, std::string> nativeSources{
        {S::Win, "Chapter"},
        {S::Failed, "Failure"},
        {S::Recovery, "Resurrect"},
    };
    return Lookup(nativeSources, source);
}

}  // namespace Brindle::Analytics
