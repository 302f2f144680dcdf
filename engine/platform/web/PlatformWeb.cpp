// The browser side of Platform: the navigator's names, language and connectivity; addresses
// open in a new tab (the mail app for mailto), never in place of the game.
#include <emscripten.h>

#include <cstdlib>

#include "engine/platform/PlatformDevice.h"

namespace Engine::PlatformDevice {
namespace {

// clang-format off
EM_JS(char*, brindle_navigator_text, (int which), {
    const n = typeof navigator === "undefined" ? {} : navigator;
    let text = "";
    if (which === 0) text = (n.userAgentData && n.userAgentData.platform) || n.platform || "";
    if (which === 1) text = n.userAgent || "";
    if (which === 2) text = n.language || "";
    return allocateUTF8(text);
});

EM_JS(int, brindle_navigator_online, (), {
    return typeof navigator === "undefined" || navigator.onLine !== false ? 1 : 0;
});

EM_JS(int, brindle_open_address, (const char* address), {
    const url = UTF8ToString(address);
    if (url.startsWith("mailto:")) {
        // The mail app takes it; the page stays where it is.
        const a = document.createElement("a");
        a.href = url;
        a.rel = "noopener";
        a.click();
        return 1;
    }
    window.open(url, "_blank", "noopener");
    return 1;
});
// clang-format on

std::string NavigatorText(int which) {
    char* text = brindle_navigator_text(which);
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace

std::string OperatingSystem() {
    const std::string platform = NavigatorText(0);
    return "Browser" + (platform.empty() ? std::string() : " on " + platform);
}

std::string DeviceModel() {
    const std::string agent = NavigatorText(1);
    return agent.empty() ? "Browser" : agent;
}

std::string SystemLocale() { return NavigatorText(2); }

bool InternetAvailable() { return brindle_navigator_online() != 0; }

bool Open(const std::string& url) { return brindle_open_address(url.c_str()) != 0; }

bool DeliversNotifications() { return false; }

}  // namespace Engine::PlatformDevice
