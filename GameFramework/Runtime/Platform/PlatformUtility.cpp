/*
 * Forwards device queries and actions to the engine's platform services, adding fallbacks where
 * the device gives no answer. Most functions are single calls; the real work lies in matching the
 * system language and in building addresses. StorePageUrl draws on both encoders: EncodeAddress
 * for the configured page, whose structure must survive, and EncodeQueryValue for the package id,
 * which must not add any structure. OpenStorePage then hands the result to the platform and logs a
 * refusal. No state is kept between calls apart from a constant language table.
 */
#include "GameFramework/Runtime/Platform/PlatformUtility.h"

#include <cctype>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Strings.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"

namespace GameFramework::Platform {

namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values, which bytes above
// 127 become where char is signed.
bool IsUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Writes the high four bits, then the low four, as uppercase hex digits: '/' is 0x2F and becomes
// "%2F".
void AppendEscape(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += '%';
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
}

}  // namespace

void PlatformUtility::SendNotification(int id, std::chrono::seconds delay, const std::string& title,
                                       const std::string& message) {
    Engine::LocalNotification n;
    n.id = id;
    n.title = title;
    n.text = message;
    n.ticker = message;
    n.sound = true;
    n.vibrate = true;
    n.lights = true;
    n.smallIcon = "icon_notification";
    n.largeIcon = "app_icon";
    n.color[0] = 0;
    n.color[1] = 0.5f;
    n.color[2] = 1;
    n.color[3] = 1;
    // The schedule takes an absolute time, so the delay is added to the current wall clock. The
    // cast drops the fraction of a second, which can put the fire time up to one second early.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(Engine::WallClock::Now().time_since_epoch());
    n.fireTime = (now + delay).count();
    Engine::Notifications::Schedule(n);
}

void PlatformUtility::ClearNotification() { Engine::Notifications::CancelAll(); }

void PlatformUtility::ShowMessage(const std::string& message) { Engine::Platform::ShowMessage(message); }

int PlatformUtility::GetVersionCode() { return Engine::Platform::VersionCode(); }

std::string PlatformUtility::GetVersionName() { return Engine::Platform::VersionName(); }

std::string PlatformUtility::GetProductName() { return Engine::Platform::ProductName(); }

std::string PlatformUtility::GetOperatingSystem() { return Engine::Platform::OperatingSystem(); }

std::string PlatformUtility::GetDeviceModel() { return Engine::Platform::DeviceModel(); }

void PlatformUtility::GetScreenSize(int& width, int& height) {
    auto* frontend = Engine::Application::Frontend();
    // Without a frontend, or when it cannot report a size, both outputs are overwritten with the
    // design canvas, so the caller gets a complete pair.
    if (frontend && frontend->PixelSize(width, height)) return;
    width = static_cast<int>(Engine::Scene::kDesignWidth);
    height = static_cast<int>(Engine::Scene::kDesignHeight);
}

std::string PlatformUtility::GetISOCountryCode() { return Engine::Platform::CountryCode(); }

bool PlatformUtility::IsInternetAvailable() { return Engine::Platform::IsInternetAvailable(); }

// The output is assigned on every path, so a caller may ignore the result and simply use the
// language.
bool PlatformUtility::TryGetLanguage(Language& language) {
    const std::string name = Engine::Platform::SystemLanguageName();
    if (name.empty() || name == "Unknown") {
        language = Language::English;
        return false;
    }
    return TryConvertSystemLanguageToLanguageType(name, language);
}

bool PlatformUtility::TryConvertSystemLanguageToLanguageType(const std::string& systemLanguage, Language& language) {
    // Built once, on the first call. The match is exact and case-sensitive: "french" is not found
    // and gives English with false.
    static const std::map<std::string, Language> known = {
        {"English", Language::English},       {"French", Language::French},   {"German", Language::German},
        {"Portuguese", Language::Portuguese}, {"Spanish", Language::Spanish},
    };
    auto it = known.find(systemLanguage);
    if (it == known.end()) {
        language = Language::English;
        return false;
    }
    language = it->second;
    return true;
}

std::string PlatformUtility::EncodeQueryValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            AppendEscape(out, c);
        }
    }
    return out;
}

std::string PlatformUtility::EncodeAddress(std::string_view address) {
    // What shapes an address keeps its meaning: the delimiters (: / ? # [ ] @) and the
    // sub-delimiters (! $ & ' ( ) * + , ; =).
    static constexpr std::string_view kKept = ":/?#[]@!$&'()*+,;=";
    std::string out;
    out.reserve(address.size());
    bool fragment = false;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // A '%' counts as an existing escape only with two hex digits after it; the length test
        // keeps both reads inside the view. "%20" therefore passes unchanged, its digits being
        // unreserved, while the '%' of "50%" becomes "%25". Encoding an already encoded address
        // again changes nothing.
        const bool escape = c == '%' && i + 2 < address.size() && IsHex(address[i + 1]) && IsHex(address[i + 2]);
        // Only the first '#' starts the fragment; an address holds no second one.
        const bool secondHash = c == '#' && fragment;
        // Set only after secondHash has been worked out, otherwise the first '#' would be escaped
        // too. "a#b#c" becomes "a#b%23c".
        if (c == '#') fragment = true;
        if (!secondHash && (IsUnreserved(c) || kKept.find(static_cast<char>(c)) != std::string_view::npos || escape)) {
            out += static_cast<char>(c);
        } else {
            AppendEscape(out, c);
        }
    }
    return out;
}

std::string PlatformUtility::StorePageUrl(const std::string& packageId) {
    std::string page(Engine::Trim(Engine::Settings::GetString(kStorePageSetting, kDefaultStorePage)));
    if (page.empty()) page = kDefaultStorePage;
    // Encoded before the split, so at most one '#' is left to find below.
    page = EncodeAddress(page);
    // The page's own query and fragment stay its own: the path goes after the page's path,
    // the id joins the page's query, the fragment stays last.
    std::string fragment;
    // The fragment is cut off before the query is looked for, because a '?' behind the '#' belongs
    // to the fragment.
    if (const auto hash = page.find('#'); hash != std::string::npos) {
        fragment = page.substr(hash);
        page.erase(hash);
    }
    std::string query;
    if (const auto mark = page.find('?'); mark != std::string::npos) {
        query = page.substr(mark + 1);
        page.erase(mark);
    }
    while (!page.empty() && page.back() == '/') page.pop_back();
    while (!query.empty() && query.back() == '&') query.pop_back();
    std::string id(Engine::Trim(packageId));
    if (id.empty()) id = Engine::Platform::PackageId();
    // With id "b.c", a setting ending in "/x/?a=1&#top" ends up as
    // "/x/store/apps/details?a=1&id=b.c#top". The trailing slashes and ampersands were stripped
    // above so that neither separator is doubled here.
    return page + kStorePagePath + "?" + (query.empty() ? "" : query + "&") + "id=" + EncodeQueryValue(id) + fragment;
}

bool PlatformUtility::OpenStorePage(const std::string& packageId) {
    const std::string url = StorePageUrl(packageId);
    if (Engine::Platform::OpenUrl(url)) return true;
    Engine::Log::Warning("The store page could not be opened: " + url);
    return false;
}

bool PlatformUtility::OpenAddress(const std::string& address) {
    if (Engine::Platform::OpenUrl(address)) return true;
    Engine::Log::Warning("The address could not be opened: " + address);
    return false;
}

}  // namespace GameFramework::Platform
