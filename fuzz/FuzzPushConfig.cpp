// The promotion server's configuration: any text is refused or read into a configuration
// whose every package name is a safe package id, listed once, within the limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "game/Ads/Push/PushConfig.h"

using Brindle::Ads::PushUtil::PushConfig;
using Brindle::Ads::PushUtil::PushConfigReader;

namespace {
// NaN compares false with zero, so the finite test is what catches it; zero itself passes.
void Sane(float value) {
    if (!std::isfinite(value) || value < 0) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    PushConfig config;
    std::string error;
    if (!PushConfigReader::TryParse(text, config, error)) {
        // A refusal has to carry a reason and leave no items behind, so a caller that overlooks
        // the result still finds an empty list.
        if (error.empty() || !config.PushList.empty()) std::abort();
        return 0;
    }
    if (config.PushList.size() > PushConfigReader::kMaxItems) std::abort();
    if (config.minPushCount < 0 || config.minPushCount > 1000) std::abort();
    std::set<std::string> names;
    for (const auto& item : config.PushList) {
        if (!PushConfigReader::IsSafePackageName(item.packageName)) std::abort();
        // The length 4 is spelled out because the set holds a NUL: taken as a plain C string it
        // would end after the two slashes, and the space would go unchecked.
        if (item.packageName.find_first_of("/\\\0 ", 0, 4) != std::string::npos) std::abort();
        if (item.packageName.find('.') == std::string::npos) std::abort();
        // insert reports false for a name already in the set, which is how a package listed twice
        // is caught.
        if (!names.insert(item.packageName).second) std::abort();
        Sane(item.assetSize);
    }
    const auto& p = config.panelSetting;
    for (float value : {p.PanelWidth, p.PanelHeight, p.ItemWidth, p.ItemHeight, p.SpacingWidth, p.SpaceHeight}) Sane(value);
    return 0;
}
