// Stored record texts, as the preference store hands them back. The first byte picks the
// record. A text is either refused as a whole (defaults) or read member by member; what was
// read writes back to text that reads back without loss. (The first write may still move a
// local time that does not exist, in a daylight-saving gap, to one that does; from then on
// the text stays the same.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "GameFramework/Runtime/Storage/StorageSystem.h"
#include "engine/core/Log.h"
#include "game/Storage/UserDataContainer.h"
#include "game/Storage/VersionData.h"

using namespace Brindle::Storage;
using Framework = GameFramework::Storage::StorageSystem;

namespace {

template <typename T>
void Check(const std::string& text) {
    T record;
    if (!Framework::ParseStoredText(text, record, {"Fuzz"})) return;
    const std::string once = Framework::ToStoredText(record);
    T again;
    if (!Framework::ParseStoredText(once, again, {"Fuzz"})) std::abort();
    const std::string twice = Framework::ToStoredText(again);
    T third;
    if (!Framework::ParseStoredText(twice, third, {"Fuzz"})) std::abort();
    if (Framework::ToStoredText(third) != twice) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 11) {
        case 0: Check<PlayerData>(text); break;
        case 1: Check<SettingsData>(text); break;
        case 2: Check<StrategyData>(text); break;
        case 3: Check<DailyRewardData>(text); break;
        case 4: Check<RateData>(text); break;
        case 5: Check<GuideData>(text); break;
        case 6: Check<WinningStreakData>(text); break;
        case 7: Check<ContrastData>(text); break;
        case 8: Check<OtherData>(text); break;
        case 9: Check<CategoryData>(text); break;
        default: Check<VersionData>(text); break;
    }
    return 0;
}
