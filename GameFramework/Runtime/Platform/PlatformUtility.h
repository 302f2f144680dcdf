#pragma once
// The framework's small facade over the device: local notifications, a short message, the
// app's version code, the network country, the system language, internet reachability and
// the app-store page of a package. On the desktop it forwards to the engine's platform
// services; a phone port puts its own calls behind the same functions.
#include <chrono>
#include <string>
#include <string_view>

#include "GameFramework/Runtime/Localization/Language.h"

namespace GameFramework::Platform {

class PlatformUtility {
public:
    using Language = Localization::Language;

    // The store's page address; the package's page is <storePage>/store/apps/details?id=<id>.
    static constexpr const char* kStorePageSetting = "storePage";
    static constexpr const char* kDefaultStorePage = "https://play.google.com";
    static constexpr const char* kStorePagePath = "/store/apps/details";

    // Schedules notification `id` to show `delay` from now, replacing one of the same id;
    // the ticker is the message, with sound, vibration and light, the reminder's small icon
    // in blue (0, 0.5, 1) and the large icon "app_icon".
    static void SendNotification(int id, std::chrono::seconds delay, const std::string& title,
                                 const std::string& message);
    // Cancels every notification of the app.
    static void ClearNotification();
    static void ShowMessage(const std::string& message);

    static int GetVersionCode();
    static std::string GetVersionName();
    static std::string GetProductName();
    // What a support request tells about the device.
    static std::string GetOperatingSystem();
    static std::string GetDeviceModel();
    // The pixels the game is drawn on; the design canvas when the device cannot tell.
    static void GetScreenSize(int& width, int& height);
    // As the system gives it; empty when unknown.
    static std::string GetISOCountryCode();
    static bool IsInternetAvailable();
    // The system language when it is one of the five; false (English) otherwise or when the
    // system names none.
    static bool TryGetLanguage(Language& language);
    // "English", "French", "German", "Portuguese", "Spanish"; false (English) for any other.
    static bool TryConvertSystemLanguageToLanguageType(const std::string& systemLanguage, Language& language);

    // The store page of a package: the storePage setting (blank: the default) with what an
    // address may not carry percent-encoded, the page's path after the setting's path and
    // the id as the query value "id", after the setting's own query; the setting's fragment
    // stays last. An empty id names this application's own package.
    static std::string StorePageUrl(const std::string& packageId);
    // Opens it through the platform (never a shell); false when it could not be opened.
    static bool OpenStorePage(const std::string& packageId);

    // An outside address (a web page, an e-mail) opened through the platform, never a shell;
    // false when it was refused or could not be opened (logged).
    static bool OpenAddress(const std::string& address);

    // Every byte but the unreserved ones (letters, digits, - . _ ~) as %XX: a query value.
    static std::string EncodeQueryValue(std::string_view value);
    // An address made safe to pass on, its structure kept: what an address may not carry
    // (blanks, quotes, < > \\ ^ ` { | }, non-ASCII and control bytes, a lone %, a second #)
    // becomes %XX; the characters that shape one (: / ? # & = @ [ ] and the like), the
    // unreserved ones and existing %XX escapes stay.
    static std::string EncodeAddress(std::string_view address);
};

}  // namespace GameFramework::Platform
