#pragma once
// What Platform asks of the device it runs on: one implementation for the desktop
// (PlatformDesktop.cpp) and one for the browser (web/PlatformWeb.cpp).
#include <string>

namespace Engine::PlatformDevice {

std::string OperatingSystem();
std::string DeviceModel();
// The locale name the system gives; empty when it gives none.
std::string SystemLocale();
bool InternetAvailable();
// Hands an allowed address to the system's opener; false when it cannot start (logged).
bool Open(const std::string& url);
// Whether a local notification scheduled now can reach the player later. A page cannot wake
// itself once it is closed or hidden, so the browser keeps none.
bool DeliversNotifications();

}  // namespace Engine::PlatformDevice
