// The game configuration reader: any text is either refused with a content error or read
// into a configuration that writes back to text that reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Runtime/Core/ContentError.h"
#include "game/Configure/ConfigureManager.h"

using Brindle::Configure::ConfigureManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto config = ConfigureManager::FromJson(text);
        if (ConfigureManager::FromJson(ConfigureManager::ToJson(config)) != config) std::abort();
    } catch (const Brindle::Core::ContentError&) {
    }
    return 0;
}
