#pragma once
#include <string>
#include <string_view>

#include "game/Configure/GameConfigure.h"

namespace Brindle::Configure {

class ConfigureManager {
public:
    explicit ConfigureManager(GameConfigure config_) : config(std::move(config_)) {}

    const GameConfigure& Config() const { return config; }

    // Reads the document. Enumerations by name or by number; members not named are
    // ignored; missing ones keep their defaults. Throws Brindle::Core::ContentError on text
    // that is not JSON of the configuration's shape.
    static GameConfigure FromJson(std::string_view json);
    // The same form, indented, enumerations by name.
    static std::string ToJson(const GameConfigure& config);

private:
    GameConfigure config;
};

}  // namespace Brindle::Configure
