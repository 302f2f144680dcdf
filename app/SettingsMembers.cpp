#include "app/SettingsMembers.h"

#include <string>

#include "Runtime/Core/ContentPassPhrase.h"
#include "engine/platform/Analytics.h"
#include "game/Strategy/Update/ConfigDownloader.h"
#include "game/Tools/WebConnectionChecker.h"

namespace App {

std::vector<Engine::Settings::Member> KnownSettings() {
    using Kind = Engine::Settings::Kind;
    return {
        {Brindle::Strategy::Update::ConfigDownloader::kGameServerSetting, Kind::String},
        {std::string(Brindle::Core::kContentPassPhraseSetting), Kind::String},
        {Brindle::Tools::WebConnectionChecker::kProbeSetting, Kind::String},
        {Engine::Analytics::kEndpointSetting, Kind::String},
        // The desktop stand-ins of the platform services.
        {"countryCode", Kind::String},
        {"installedPackages", Kind::String},
        {"consentRequired", Kind::Bool},
        {"consentError", Kind::String},
    };
}

}  // namespace App
