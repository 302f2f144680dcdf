/*
 * Runs a repeating cycle of daily gem rewards. Initialize turns the configuration into a map of
 * accepted rewards and settles what the last run left open; the date handler and Enable set the
 * two flags that CheckDailyReward asks for. ShowDailyReward goes through UpdateRewardData, which
 * moves the stored day forward, marks it collectable and credits the gem cache; CollectReward
 * takes those gems out again. Progress lives in the stored record, so storage has to exist before
 * Initialize, and Initialize has to run before an offer.
 */
#include "game/Strategy/DailyReward/DailyRewardManager.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/Configure/ConfigureManager.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/IUIService.h"

namespace Brindle::Strategy::DailyReward {

namespace {

constexpr std::int32_t kLastDay = Configure::DailyRewardTypeCount;

void Skip(const Configure::DailyRewardInfo& info, const std::string& why) {
    Engine::Log::Warning("DailyReward: the reward of type " + std::to_string(static_cast<int>(info.Type())) + ", day " +
                         std::to_string(info.Day()) + " is left out: " + why);
}

}  // namespace

void DailyRewardManager::Initialize() {
    // A second run would turn an offer made in this run into a collected one and add the date
    // handler again.
    if (isInitialize) return;
    isInitialize = true;
    if (const auto* strategy = SystemManager::Configure()->Config().Strategy()) {
        if (const auto* daily = strategy->DailyReward()) {
            configuredResetDay = daily->ResetDay();
            std::set<std::int32_t> days;
            for (const auto& info : daily->DailyRewardInfos()) {
                if (!Configure::IsDefined(info.Type())) {
                    Skip(info, "no such day type");
                } else if (dailyRewardMap.count(info.Type())) {
                    Skip(info, "its type is listed earlier");
                } else if (info.Day() < 1 || info.Day() > kLastDay) {
                    Skip(info, "not a day of the cycle");
                } else if (info.GemCount() < 0) {
                    Skip(info, "a negative reward");
                } else if (days.count(info.Day())) {
                    Skip(info, "its day has a reward already");
                } else {
                    // Only an accepted info takes its day and type. If day 3 is first listed with
                    // -5 gems, that entry is dropped and a later valid one can still fill day 3.
                    days.insert(info.Day());
                    dailyRewardMap.emplace(info.Type(), info);
                }
            }
        }
    }
    // Offered in the last run and never collected: the cache paid it at this start.
    auto& data = DailyRewardData();
    bool paid = false;
    for (const auto& [day, state] : data.CollectMapView()) paid = paid || state == CollectState::CanCollect;
    if (paid) {
        for (auto& [day, state] : data.CollectMap()) {
            if (state == CollectState::CanCollect) state = CollectState::Collected;
        }
    }
    // Has to be in place before the hub moves its time to now, since that step raises the event;
    // added later, the handler would miss this start's new day.
    SystemManager::Strategy()->OnDateChanged().Add(
        [this](const FrameworkTools::DateTime& time) { DateChangedHandler(time); }, this);
}

void DailyRewardManager::DateChangedHandler(const FrameworkTools::DateTime& /*time*/) {
    DailyRewardData().SetIsCanShowPopup(true);
}

void DailyRewardManager::Enable() { DailyRewardData().SetIsEnable(true); }

bool DailyRewardManager::CheckDailyReward() const { return DailyRewardData().IsCanShowPopup() && DailyRewardData().IsEnable(); }

// With rewards on days 1, 2 and 5, a configured 0 gives 5, while a configured 3 gives 3 and day 5
// is not offered.
std::int32_t DailyRewardManager::ResetDay() const {
    std::int32_t last = 0;
    for (const auto& [type, info] : dailyRewardMap) last = std::max(last, info.Day());
    return configuredResetDay >= 1 ? std::min(configuredResetDay, kLastDay) : last;
}

std::optional<Configure::DailyRewardInfo> DailyRewardManager::InfoOfDay(std::int32_t day) const {
    for (const auto& [type, info] : dailyRewardMap) {
        if (info.Day() == day) return info;
    }
    return std::nullopt;
}

std::vector<Configure::DailyRewardInfo> DailyRewardManager::DailyRewardInfos() const {
    std::vector<Configure::DailyRewardInfo> infos;
    const std::int32_t cycle = ResetDay();
    for (const auto& [type, info] : dailyRewardMap) {
        if (info.Day() <= cycle) infos.push_back(info);
    }
    // The map is ordered by type, which need not follow the days.
    std::sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a.Day() < b.Day(); });
    return infos;
}

// With a cycle of 5, rewards on days 1, 2 and 5 and a stored day of 2, the loop passes over 3 and
// 4 and offers 5. The next call wraps to 0 and offers day 1.
bool DailyRewardManager::UpdateRewardData() {
    auto& data = DailyRewardData();
    const std::int32_t cycle = ResetDay();
    // Each day of one cycle at most: a day without a reward is passed over.
    for (std::int32_t step = 0; step < cycle; ++step) {
        std::int32_t day = std::max(0, data.RewardDay());
        // Also catches a stored day beyond a cycle that has become shorter. The old states go with
        // the wrap, or days of the new cycle would read as collected before being offered.
        if (day >= cycle) {
            day = 0;
            data.SetCollectMap({});
        }
        ++day;
        data.SetRewardDay(day);
        if (auto info = InfoOfDay(day)) {
            data.CollectMap()[day] = CollectState::CanCollect;
            data.SetIsCanShowPopup(false);
            if (auto* player = SystemManager::Player()) player->AddGemCache(info->GemCount());
            if (auto* storage = SystemManager::Storage()) storage->RequestSave();
            return true;
        }
    }
    // Nothing to offer at all: asked again only on another day.
    data.SetIsCanShowPopup(false);
    return false;
}

void DailyRewardManager::ShowDailyReward() {
    if (!UpdateRewardData()) return;
    if (auto* ui = SystemManager::UIService()) ui->EnterView(UI::View::ViewType::DailyReward, false);
}

DailyRewardManager::CollectState DailyRewardManager::GetCollectState(std::int32_t day) const {
    const auto& map = DailyRewardData().CollectMapView();
    auto it = map.find(day);
    return it == map.end() ? CollectState::CanNotCollect : it->second;
}

// Only the day is checked against the record; the amount comes from the info passed in, so it must
// be the one that was offered. A second call finds Collected and takes nothing out.
bool DailyRewardManager::CollectReward(const Configure::DailyRewardInfo& info) {
    if (GetCollectState(info.Day()) != CollectState::CanCollect) return false;
    DailyRewardData().CollectMap()[info.Day()] = CollectState::Collected;
    // Widened before the sign is flipped, so the negation cannot overflow 32 bits.
    if (auto* player = SystemManager::Player()) player->AddGemCache(-std::int64_t{info.GemCount()});
    return true;
}

bool DailyRewardManager::TryGetDailyReawrdInfo(Configure::DailyRewardType type, Configure::DailyRewardInfo& info) const {
    auto it = dailyRewardMap.find(type);
    if (it == dailyRewardMap.end()) {
        info = {};
        return false;
    }
    info = it->second;
    return true;
}

bool DailyRewardManager::IsCanShowPopup() const { return DailyRewardData().IsCanShowPopup(); }

Storage::DailyRewardData& DailyRewardManager::DailyRewardData() const {
    return SystemManager::Storage()->UserData().DailyReward();
}

}  // namespace Brindle::Strategy::DailyReward
