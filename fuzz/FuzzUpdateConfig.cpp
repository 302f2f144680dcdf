// The remote update configuration: any text is either no configuration or one within the
// limits, and reading it again gives the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Strategy/Update/UpdateConfig.h"

using Brindle::Strategy::Update::UpdateConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto config = UpdateConfig::TryParse(text);
    if (!config) return 0;
    const auto& update = config->Update;
    if (update.Type.size() > UpdateConfig::kMaxRules) std::abort();
    if (update.NewAppID.size() > UpdateConfig::kMaxTextLength) std::abort();
    for (const auto& rule : update.Type) {
        if (rule.Country.size() > UpdateConfig::kMaxTextLength) std::abort();
        if (rule.RemindVersion.size() > UpdateConfig::kMaxTextLength) std::abort();
    }
    const auto again = UpdateConfig::TryParse(text);
    if (!again || again->Update.Type.size() != update.Type.size() || again->Update.NewAppID != update.NewAppID) std::abort();
    return 0;
}
