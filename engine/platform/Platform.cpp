/*
 * Answers the game's questions about its build, device, language and connection, and opens
 * addresses and raises messages for it. Device facts come from PlatformDevice, while settings or
 * an override can replace some of them. Language and country both follow from LocaleName, whose
 * text ParseLocale splits, so an override changes the two together unless a country is set. The
 * override and the address hook are shared state behind one mutex.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/PlatformDevice.h"

namespace Engine {
namespace {

// Both members are read and written under the mutex, and are copied out before use.
struct State {
    std::mutex mutex;
    std::optional<std::string> localeOverride;
    std::function<void(const std::string&)> openHook;
};
State& S() {
    static State s;
    return s;
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// An empty string counts as not alphabetic.
bool AllAlpha(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Keys are lower-case codes, so a lookup must lower its code first, as LanguageName does.
const std::map<std::string, std::string>& LanguageNames() {
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"bn", "Bengali"},
        {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},    {"el", "Greek"},
        {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},    {"fa", "Persian"},
        {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},     {"hr", "Croatian"},
        {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},   {"ja", "Japanese"},
        {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},     {"nb", "Norwegian"},
        {"nl", "Dutch"},      {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"},
        {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sr", "Serbo-Croatian"},
        {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
        {"zh", "Chinese"},
    };
    return names;
}

}  // namespace

int Platform::VersionCode() { return BRINDLE_VERSION_CODE; }
std::string Platform::VersionName() { return BRINDLE_VERSION_NAME; }
std::string Platform::ProductName() { return BRINDLE_PRODUCT_NAME; }

std::string Platform::OperatingSystem() { return PlatformDevice::OperatingSystem(); }
std::string Platform::DeviceModel() { return PlatformDevice::DeviceModel(); }
std::string Platform::PackageId() { return BRINDLE_PACKAGE_ID; }

std::string Platform::CountryCode() {
    // A country from the settings wins and is returned as written, without a change of case.
    std::string fromSettings = Settings::GetString("countryCode", "");
    if (!fromSettings.empty()) return fromSettings;
    return ParseLocale(LocaleName()).region;
}

std::string Platform::LocaleName() {
    {
        // The lock ends with this block, before the device is asked for its locale.
        std::lock_guard lock(S().mutex);
        if (S().localeOverride) return *S().localeOverride;
    }
    return PlatformDevice::SystemLocale();
}

// Passing nullopt brings the system's locale back.
void Platform::SetLocaleOverride(std::optional<std::string> locale) {
    std::lock_guard lock(S().mutex);
    S().localeOverride = std::move(locale);
}

LocaleInfo Platform::ParseLocale(const std::string& locale) {
    // language[_REGION][.codeset][@modifier], also with '-' between language and region.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    LocaleInfo info;
    if (name.empty() || name == "C" || name == "POSIX") return info;
    std::size_t sep = name.find_first_of("_-");
    std::string lang = name.substr(0, sep);
    // Language codes have two or three letters; with anything else the region is not looked for
    // either.
    if (!AllAlpha(lang) || lang.size() < 2 || lang.size() > 3) return info;
    info.language = Lower(lang);
    // The region is the first two-letter part after the language ("zh-Hans-CN" gives CN).
    while (sep != std::string::npos) {
        std::size_t next = name.find_first_of("_-", sep + 1);
        std::string part = name.substr(sep + 1, next == std::string::npos ? std::string::npos : next - sep - 1);
        if (part.size() == 2 && AllAlpha(part)) {
            info.region = Upper(part);
            break;
        }
        sep = next;
    }
    return info;
}

std::string Platform::SystemLanguageCode() { return ParseLocale(LocaleName()).language; }

std::string Platform::SystemLanguageName() { return LanguageName(SystemLanguageCode()); }

// Case does not matter, so "EN" gives "English"; an empty or unlisted code gives "Unknown".
std::string Platform::LanguageName(const std::string& isoCode) {
    auto it = LanguageNames().find(Lower(isoCode));
    return it == LanguageNames().end() ? "Unknown" : it->second;
}

// Reads text laid out like Linux's /proc/net/route: a header, then lines that start with
// interface, destination, gateway and flags. Lines with fewer fields are skipped, and an empty
// table gives false.
bool Platform::HasDefaultRoute(const std::string& routeTable, const std::function<bool(const std::string&)>& isUp) {
    std::istringstream in(routeTable);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        // The flags are hexadecimal: "0003" has the lowest bit set, so the route is up.
        unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
        const bool up = (f & 0x1) != 0;  // RTF_UP
        // An all-zero destination marks the default route. `isUp` comes last, so it is asked just
        // for interfaces that pass the other tests.
        if (destination == "00000000" && up && iface != "lo" && isUp(iface)) return true;
    }
    return false;
}

bool Platform::IsInternetAvailable() { return PlatformDevice::InternetAvailable(); }

bool Platform::IsAllowedUrl(const std::string& url) {
    std::size_t colon = url.find(':');
    // Something must follow the colon, so a bare "mailto:" is refused.
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "market") return false;
    // Refuses spaces and control characters anywhere in the address. The cast matters: as a signed
    // char, a byte of 0x80 or more would be negative and be refused as well.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

void Platform::SetOpenUrlHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(S().mutex);
    S().openHook = std::move(hook);
}

bool Platform::OpenUrl(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning("OpenUrl: refused address " + url);
        return false;
    }
    // The hook is copied and then called without the lock, so it can itself call SetOpenUrlHook or
    // LocaleName without a deadlock.
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(S().mutex);
        hook = S().openHook;
    }
    // A hook replaces the device entirely, and since it returns nothing the call counts as a
    // success.
    if (hook) {
        hook(url);
        return true;
    }
    if (!PlatformDevice::Open(url)) return false;
    Log::Info("OpenUrl: " + url);
    return true;
}

Event<const std::string&>& Platform::OnMessage() {
    static Event<const std::string&> event;
    return event;
}

void Platform::ShowMessage(const std::string& message) {
    Log::Info("Message: " + message);
    OnMessage().Invoke(message);
}

bool Platform::IsPackageInstalled(const std::string& packageId) {
    // Needed because an empty item, as in "a,,b", would otherwise match an empty id.
    if (packageId.empty()) return false;
    std::istringstream list(Settings::GetString("installedPackages", ""));
    std::string item;
    while (std::getline(list, item, ',')) {
        // Trims spaces around each item, so "a, b" lists "a" and "b". An item of spaces alone
        // becomes empty.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (item == packageId) return true;
    }
    return false;
}

}  // namespace Engine
