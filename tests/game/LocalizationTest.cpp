// Choosing and storing the language, level counts, the localization tables.
#include <nlohmann/json.hpp>

#include "GameFixture.h"

namespace GameTesting {
namespace {

using GameFramework::Localization::LanguageInfo;

// Boots the game against content written by the fixture and checks which language start-up picks,
// stores and offers. The sources compete in a fixed order: a stored setting wins, then the
// command-line language, then the device locale, and the configured default fills in when the
// device language is not offered. Locale overrides and launch hooks therefore have to be in place
// before Boot, because a first start settles the language and stores it.
class LocalizationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Spanish is neither the first language listed nor one the tests set on the device, so a
        // Spanish result can only come from defaultLanguage. French is left out on purpose: tests
        // use it as a language that exists but is not offered.
        WriteContent({.defaultLanguage = Language::Spanish,
                      .languages = {Language::English, Language::Spanish, Language::German},
                      .levelCounts = {{TagType::Normal, 8}, {TagType::Addition_2Digits, 3}}});
    }
    // Reads the stored text and not the settings object, so it shows what was really written. A
    // missing member turns into a JSON null, which get<int> refuses with an exception, so the test
    // fails instead of reading 0.
    static int StoredLanguage() { return nlohmann::json::parse(Stored("Brindle_User_Settings"))["language"].get<int>(); }
};

TEST_F(LocalizationTest, FirstStartTakesTheDeviceLanguageAndKeepsIt) {
    Engine::Platform::SetLocaleOverride("de_DE.UTF-8");
    Boot();
    EXPECT_EQ(Localization().CurrentLanguage(), Language::German);
    EXPECT_EQ(User().Settings().Language(), Language::German);
    // The next start keeps German although the device changed.
    Engine::Platform::SetLocaleOverride("en_GB.UTF-8");
    // English is offered too, so a start that asked the device again would switch to it. German
    // can only come from the stored setting.
    Relaunch();
    EXPECT_EQ(Localization().CurrentLanguage(), Language::German);
    ShutDown();
    // The setting is stored as the enumerator's number, so renumbering Language would change the
    // meaning of records already stored.
    EXPECT_EQ(StoredLanguage(), static_cast<int>(Language::German));
}

TEST_F(LocalizationTest, TheCommandLineLanguageStandsInForTheDevice) {
    Engine::Platform::SetLocaleOverride("de_DE.UTF-8");
    // The hook runs during Boot, so it has to be set first. English is neither the device language
    // nor the default here, which leaves the hook as its only source.
    beforeLaunch_ = [] { Brindle::Localization::LocalizationSystem::SetFirstStartLanguage(Language::English); };
    Boot();
    EXPECT_EQ(User().Settings().Language(), Language::English);
}

TEST_F(LocalizationTest, AnUnofferedDeviceLanguageGivesTheConfiguredDefault) {
    for (const char* locale : {"it_IT.UTF-8", "C", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(locale);
        // Each pass must be a first start. Without dropping the open store and deleting its file,
        // the second pass would find the Spanish stored by the first and pass without looking at
        // the locale.
        Engine::Prefs::Reset();
        std::filesystem::remove(root_ / "data" / "preferences.db");
        Engine::Platform::SetLocaleOverride(std::string(locale));
        Boot();
        // French is a language of the device but not of this configuration.
        EXPECT_EQ(Localization().CurrentLanguage(), Language::Spanish);
        EXPECT_EQ(User().Settings().Language(), Language::Spanish);
        ShutDown();
    }
}

TEST_F(LocalizationTest, SettingTheCurrentLanguageAgainRaisesAndWritesNothing) {
    Boot();
    // Start-up may itself have changed the settings. Saving them here makes the IsDirty check
    // below speak of the SetCurrentLanguage call alone.
    Engine::Application::NotifyPause(true);  // everything saved
    int raised = 0;
    Localization().OnLanguageChanged().Add([&](auto*, const LanguageInfo&) { ++raised; });
    Localization().SetCurrentLanguage(Localization().CurrentLanguage());
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(User().Settings().IsDirty());

    // The event counter runs on through the test: 0 after the repeated language, 1 here, and still
    // 1 after the refused French. The step to 1 needs a start language other than German.
    Localization().SetCurrentLanguage(Language::German);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(User().Settings().Language(), Language::German);
    ASSERT_NE(Localization().CurrentLanguageInfo(), nullptr);
    EXPECT_EQ(Localization().CurrentLanguageInfo()->TwoLetterISOLanguageName(), "de");

    // A language the configuration does not offer is ignored.
    Localization().SetCurrentLanguage(Language::French);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Localization().CurrentLanguage(), Language::German);
}

TEST_F(LocalizationTest, LevelCountsPerTagInTheCurrentLanguage) {
    Boot();
    EXPECT_EQ(Localization().GetLevelCount(TagType::Normal), 8);
    EXPECT_EQ(Localization().GetLevelCount(TagType::Addition_2Digits), 3);
    // This overload names the language and region itself. The region text appears nowhere in the
    // fixture's content, yet the tag's count of 3 is still found.
    EXPECT_EQ(Localization().GetLevelCount(Language::German, "Anywhere", TagType::Addition_2Digits), 3);
    // Capturing starts only now, so the message has to come from the Geometry lookup. A tag
    // without a count gives 0 and a log entry, not an exception.
    Engine::LogCapture log;
    EXPECT_EQ(Localization().GetLevelCount(TagType::Geometry), 0);
    EXPECT_TRUE(log.Contains("No level count is configured"));
}

TEST_F(LocalizationTest, DuplicateConfigurationEntriesAreErrors) {
    using namespace Brindle::Configure;
    // Builds a configuration from a vector of pairs, not a map, because a map would merge the
    // repeated keys that these checks are about. Each language gets a single Normal region holding
    // its tags.
    auto make = [](std::vector<std::pair<Language, std::vector<TagConfigure>>> entries) {
        LocalizationConfigure configure;
        for (auto& [language, tags] : entries) {
            LanguageConfigure entry;
            entry.languageInfo = LanguageInfo(language, "x", "x", "xx");
            entry.levelConfig = LanguageLevelConfigure({RegionConfigure(RegionType::Normal, tags)});
            configure.languageConfigures.push_back(entry);
        }
        return configure;
    };
    // The two English entries disagree, with 1 and 2 levels. Create throws rather than letting one
    // of them win; the next check does the same for a tag repeated inside one language.
    EXPECT_THROW(Brindle::Localization::LocalizationSystem::Create(
                     make({{Language::English, {{TagType::Normal, 1}}}, {Language::English, {{TagType::Normal, 2}}}})),
                 std::invalid_argument);
    EXPECT_THROW(Brindle::Localization::LocalizationSystem::Create(
                     make({{Language::English, {{TagType::Normal, 1}, {TagType::Normal, 2}}}})),
                 std::invalid_argument);
    LocalizationConfigure noLevels;
    LanguageConfigure entry;
    entry.languageInfo = LanguageInfo(Language::English, "x", "x", "en");
    noLevels.languageConfigures.push_back(entry);
    // The entry has its language info but no regions at all, and that is refused as well.
    EXPECT_THROW(Brindle::Localization::LocalizationSystem::Create(noLevels), std::invalid_argument);
}

TEST(LocalizationServiceTest, RecordsTablesAndLookups) {
    using GameFramework::Localization::LocalizationData;
    using GameFramework::Localization::LocalizationSystem;
    Engine::LogCapture log;
    LocalizationSystem missing(Language::French, {LanguageInfo(Language::English, "English", "English", "en")});
    EXPECT_TRUE(log.Contains("Language is not available."));
    EXPECT_FALSE(missing.HasCurrentLanguage());
    EXPECT_EQ(missing.CurrentLanguageInfo(), nullptr);

    // English comes twice, and the first entry wins: two languages remain, in the order given,
    // with "first" as the display name. The earlier object is still alive, so the Instance check
    // shows that the newest one takes over.
    LocalizationSystem service(Language::English, {LanguageInfo(Language::English, "English", "first", "en"),
                                                   LanguageInfo(Language::German, "German", "Deutsch", "de"),
                                                   LanguageInfo(Language::English, "English", "second", "en")});
    EXPECT_EQ(LocalizationSystem::Instance(), &service);
    ASSERT_EQ(service.GetKnownLanguages().size(), 2u);
    EXPECT_EQ(service.GetKnownLanguages()[0].DisplayName(), "first");
    EXPECT_EQ(service.GetKnownLanguageKeys(), (std::vector<Language>{Language::English, Language::German}));

    service.UpdateLocalizationData(Language::English, LocalizationData::FromJson(R"({"localization":{"Score":"Score {0}"}})"));
    // French is not among the known languages, so its table is dropped, as the last check of this
    // test confirms.
    service.UpdateLocalizationData(Language::French, LocalizationData::FromJson(R"({"localization":{"Score":"x"}})"));
    std::string text;
    EXPECT_TRUE(service.TryGetText("Score", text));
    EXPECT_EQ(text, "Score {0}");
    EXPECT_FALSE(service.TryGetText("Missing", text));
    // German is known but has no table, and the lookup does not fall back to the English text. A
    // failed lookup also clears the output: text held "Score {0}" before the two misses and is
    // empty after them.
    EXPECT_FALSE(service.TryGetText(Language::German, "Score", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(service.HasLocalizationData(Language::French));
}

TEST_F(LocalizationTest, TablesLoadForLanguagesThatHaveTextAndAtlas) {
    // A 2 × 1 picture with two sprites whose names become equal once the suffix is cut.
    WritePng("Brindle/Localizations/Sprites/German.png", 2, 1);
    // The sprites lie side by side, one pixel each, so x equal to 1 tells "logo" from "flag".
    WriteResource("Brindle/Localizations/Sprites/German.atlas.json",
                  R"({"sprites":{"flag":{"x":0,"y":0,"w":1,"h":1},"logo":{"x":1,"y":0,"w":1,"h":1}}})");
    WriteResource("Brindle/Localizations/Texts/German", R"({"localization":{"Score":"Punkte"}})");
    WriteResource("Brindle/Localizations/Texts/English", R"({"localization":{"Score":"Score"}})");  // no atlas
    Engine::Platform::SetLocaleOverride("de_DE.UTF-8");
    // The message about English is logged while the tables load, so the capture has to open before
    // BootAndLoad. English has text but no atlas, and the text alone does not give it a table.
    Engine::LogCapture log;
    BootAndLoad();
    std::string text;
    EXPECT_TRUE(Localization().TryGetText("Score", text));
    EXPECT_EQ(text, "Punkte");
    Engine::SpritePtr sprite;
    ASSERT_TRUE(Localization().TryGetSprite("logo", sprite));
    EXPECT_EQ(sprite->name, "logo");
    EXPECT_EQ(sprite->x, 1);
    EXPECT_FALSE(Localization().HasLocalizationData(Language::English));
    EXPECT_TRUE(log.Contains("Localization of English is missing"));
}

}  // namespace
}  // namespace GameTesting
