// The stored form of every record, compiled here once, and the checks made after loading.
#include <algorithm>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageRecordJson.h"
#include "game/Storage/ApplicationDataContainer.h"
#include "game/Storage/UserDataContainer.h"

namespace GameFramework::Storage {

// These lines stand in GameFramework::Storage because an explicit instantiation with an
// unqualified template name must be in the template's own namespace.
template class StorageRecord<Brindle::Storage::PlayerData>;
template class StorageRecord<Brindle::Storage::SettingsData>;
template class StorageRecord<Brindle::Storage::StrategyData>;
template class StorageRecord<Brindle::Storage::DailyRewardData>;
template class StorageRecord<Brindle::Storage::RateData>;
template class StorageRecord<Brindle::Storage::GuideData>;
template class StorageRecord<Brindle::Storage::WinningStreakData>;
template class StorageRecord<Brindle::Storage::ContrastData>;
template class StorageRecord<Brindle::Storage::OtherData>;
template class StorageRecord<Brindle::Storage::CategoryData>;
template class StorageRecord<Brindle::Storage::VersionData>;

}  // namespace GameFramework::Storage

namespace Brindle::Storage {

namespace {
// Needs low <= high, as std::clamp does. A gemBalance of -5 with bounds 0 and 2,000,000,000
// becomes 0 and adds one message with the member, the old value, the bounds and the new value; a
// value already in range adds nothing.
void Clamp(std::int32_t& value, std::int32_t low, std::int32_t high, const char* member,
           std::vector<std::string>& corrections) {
    const std::int32_t kept = std::clamp(value, low, high);
    if (kept == value) return;
    corrections.push_back("member " + std::string(member) + " held " + std::to_string(value) + ", out of " +
                          std::to_string(low) + ".." + std::to_string(high) + "; " + std::to_string(kept) +
                          " is used");
    // Assigned last, because the message above still needs the old value.
    value = kept;
}
// As an upper bound this cannot be exceeded by an int32, so such a check acts on negative values
// alone.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
}  // namespace

void PlayerData::CheckStoredValues(std::vector<std::string>& corrections) {
    // A stored 2,100,000,000 fits an int32 but is above kMaxGems, so it is lowered to
    // 2,000,000,000.
    Clamp(gemBalance, 0, kMaxGems, "gemBalance", corrections);
    Clamp(gemCache, 0, kMaxGems, "gemCache", corrections);
    Clamp(addTimeItemCount, 0, kMaxInt, "addTimeItemCount", corrections);
    Clamp(hintItemCount, 0, kMaxInt, "hintItemCount", corrections);
    Clamp(totalLevelFailCount, 0, kMaxInt, "totalLevelFailCount", corrections);
}

void VersionData::CheckStoredValues(std::vector<std::string>& corrections) {
    Clamp(launchCount, 0, kMaxInt, "launchCount", corrections);
}

}  // namespace Brindle::Storage
