// The framework's device facade: the store page's address built from the setting and an id,
// whatever characters either holds, and the system language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineReset.h"

namespace {

using GameFramework::Localization::Language;
using GameFramework::Platform::PlatformUtility;

// Covers how store page addresses are put together and encoded, that opening one goes through the
// platform, and which language a system locale yields. Inputs reach the facade through
// process-wide state: the engine settings, the open-URL hook and the locale override. The fixture
// therefore resets the engine on both sides of each test, so that no test starts from what another
// one set.
class PlatformUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetEngine(); }
    void TearDown() override { TestSupport::ResetEngine(); }
};

TEST_F(PlatformUtilityTest, TheStorePageCarriesTheIdAsAnEncodedQueryValue) {
    struct Case {
        const char* name;
        const char* storePage;  // null: not set
        std::string id;
        std::string expected;
    };
    // An empty id falls back to the package id this build was compiled with, so the expectation is
    // built from the same macro.
    const std::string own = "https://play.google.com/store/apps/details?id=" + std::string(BRINDLE_PACKAGE_ID);
    // The path goes in before the page's own query, the id joins that query last, and the fragment
    // stays at the end: "/a?hl=fr&gl=FR#top" becomes
    // "/a/store/apps/details?hl=fr&gl=FR&id=a.b#top". An id is encoded in full, so a quote turns
    // into %27, while the page keeps its single quote and a valid escape such as %20; only a lone
    // percent becomes %25.
    const std::vector<Case> cases = {
        {"default page", nullptr, "com.example.app", "https://play.google.com/store/apps/details?id=com.example.app"},
        {"no id: this application", nullptr, "", own},
        {"blanks around the id", nullptr, "  com.example.app \t", "https://play.google.com/store/apps/details?id=com.example.app"},
        {"space, ampersand, hash", nullptr, "a b&c#d", "https://play.google.com/store/apps/details?id=a%20b%26c%23d"},
        {"quotes, equals, slash, percent", nullptr, "x\"y'z=/%", "https://play.google.com/store/apps/details?id=x%22y%27z%3D%2F%25"},
        {"non-ASCII id", nullptr, "caf\xC3\xA9", "https://play.google.com/store/apps/details?id=caf%C3%A9"},
        {"page with a trailing slash", "https://store.example/shop/", "a.b", "https://store.example/shop/store/apps/details?id=a.b"},
        {"blank page: the default", "   ", "a.b", "https://play.google.com/store/apps/details?id=a.b"},
        {"page with spaces and quotes", " https://store.example/my shop\"' ", "a.b",
         "https://store.example/my%20shop%22'/store/apps/details?id=a.b"},
        // The page's query and fragment keep their meaning.
        {"page with a query and a fragment", "https://store.example/a?hl=fr&gl=FR#top", "a.b",
         "https://store.example/a/store/apps/details?hl=fr&gl=FR&id=a.b#top"},
        {"page with a slash before its query", "https://store.example/shop/?hl=fr", "a.b",
         "https://store.example/shop/store/apps/details?hl=fr&id=a.b"},
        {"page with an empty query and a second hash", "https://store.example/a?#x#y", "a b",
         "https://store.example/a/store/apps/details?id=a%20b#x%23y"},
        {"page with escapes, a lone percent and a port", "http://[::1]:8080/x%20y%zz", "a.b",
         "http://[::1]:8080/x%20y%25zz/store/apps/details?id=a.b"},
        {"non-ASCII page", "https://b\xC3\xBC" "cher.example", "a.b",
         "https://b%C3%BCcher.example/store/apps/details?id=a.b"},
    };
    for (const auto& c : cases) {
        // Without this a row with a null page would inherit the page of the row before it.
        Engine::Settings::Clear();
        if (c.storePage) Engine::Settings::SetString(PlatformUtility::kStorePageSetting, c.storePage);
        const std::string url = PlatformUtility::StorePageUrl(c.id);
        EXPECT_EQ(url, c.expected) << c.name;
        // A well-formed address is not enough: OpenStorePage only works for addresses the platform
        // lets through.
        EXPECT_TRUE(Engine::Platform::IsAllowedUrl(url)) << c.name;
    }
}

TEST_F(PlatformUtilityTest, TheStorePageIsOpenedThroughThePlatform) {
    std::vector<std::string> opened;
    // The hook holds a reference to the local vector, so it has to be taken out again before the
    // test returns.
    Engine::Platform::SetOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
    Engine::Settings::SetString(PlatformUtility::kStorePageSetting, "https://store.example");
    EXPECT_TRUE(PlatformUtility::OpenStorePage("a b"));
    // A page the platform refuses to open is reported, not opened.
    Engine::Settings::SetString(PlatformUtility::kStorePageSetting, "file:///etc");
    EXPECT_FALSE(PlatformUtility::OpenStorePage("a.b"));
    Engine::Platform::SetOpenUrlHook(nullptr);
    // A single entry shows both that the first page arrived encoded and that the refused one never
    // reached the hook.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/store/apps/details?id=a%20b"}));
}

TEST_F(PlatformUtilityTest, OnlyTheFiveLanguagesAreDerivedFromTheSystem) {
    struct Case {
        const char* locale;
        bool known;
        Language language;
    };
    const Case cases[] = {{"en_GB.UTF-8", true, Language::English}, {"es_ES", true, Language::Spanish},
                          {"pt_BR", true, Language::Portuguese},    {"fr_CA", true, Language::French},
                          {"de_DE", true, Language::German},        {"it_IT", false, Language::English},
                          {"C", false, Language::English}};
    for (const auto& c : cases) {
        Engine::Platform::SetLocaleOverride(c.locale);
        // Starts as German so that the it_IT and C rows can tell a written English from an
        // untouched variable: on failure the call still sets English.
        Language language = Language::German;
        EXPECT_EQ(PlatformUtility::TryGetLanguage(language), c.known) << c.locale;
        EXPECT_EQ(language, c.language) << c.locale;
    }
    // Hands the locale back to the system once the rows are done.
    Engine::Platform::SetLocaleOverride(std::nullopt);
}

}  // namespace
