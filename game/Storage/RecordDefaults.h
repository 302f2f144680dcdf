#pragma once
// Defaults of records that come from outside the storage: the configured default language
// (settings record) and the device's network country (version record).
#include <functional>
#include <string>

#include "GameFramework/Runtime/Localization/Language.h"

namespace Brindle::Storage {

struct RecordDefaults {
    GameFramework::Localization::Language defaultLanguage = GameFramework::Localization::Language::English;
    // Asked when the version record is created; empty when not set.
    std::function<std::string()> countryCode;
};

}  // namespace Brindle::Storage
