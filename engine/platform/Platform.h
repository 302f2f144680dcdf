#pragma once
// Device services on the desktop: the application's identity, the country and language of
// the locale, connectivity, opening an address, a short message, installed packages.
// An Android port replaces the implementation behind this header.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Engine {

// A locale name such as "de_DE.UTF-8@euro" or "pt-BR" taken apart.
struct LocaleInfo {
    std::string language;  // ISO 639 code, lower case ("de"); empty when unknown
    std::string region;    // ISO 3166-1 alpha-2, upper case ("DE"); empty when not given
};

class Platform {
public:
    static int VersionCode();
    static std::string VersionName();
    static std::string ProductName();
    static std::string PackageId();
    // The operating system as a support request names it ("Linux 6.1.0-18-amd64").
    static std::string OperatingSystem();
    // The machine's maker and model as the firmware names them, else its architecture.
    static std::string DeviceModel();

    // Setting "countryCode" when set, else the locale's region ("DE"); empty when unknown.
    static std::string CountryCode();

    // The locale name the system gives (LC_ALL, then LC_MESSAGES, then LANG), unless overridden.
    static std::string LocaleName();
    // Tests and --language-like options: pretend the system locale is this (nullopt: the real one).
    static void SetLocaleOverride(std::optional<std::string> locale);
    static LocaleInfo ParseLocale(const std::string& locale);
    // The system language's ISO code ("de"); empty when the locale names none ("C", "POSIX").
    static std::string SystemLanguageCode();
    // Its English name ("German"); "Unknown" when there is none or the code is not known.
    static std::string SystemLanguageName();
    static std::string LanguageName(const std::string& isoCode);

    // A network interface other than loopback is up and carries a default route. Errors are
    // logged and read as false.
    static bool IsInternetAvailable();
    // The same test on given /proc/net/route text and the names of interfaces that are up.
    static bool HasDefaultRoute(const std::string& routeTable, const std::function<bool(const std::string&)>& isUp);

    // Opens an http, https, mailto or market address with the desktop's opener (xdg-open),
    // started directly, never through a shell. False when the address is refused or the
    // opener cannot start.
    static bool OpenUrl(const std::string& url);
    static bool IsAllowedUrl(const std::string& url);
    // While set, addresses go to the hook instead of the opener (tests, headless runs).
    static void SetOpenUrlHook(std::function<void(const std::string&)> hook);

    // A short message for the player: logged and raised for the UI to show.
    static void ShowMessage(const std::string& message);
    static Event<const std::string&>& OnMessage();

    // Nothing is installed on the desktop, except what the setting "installedPackages"
    // (comma-separated package ids) pretends.
    static bool IsPackageInstalled(const std::string& packageId);
};

}  // namespace Engine
