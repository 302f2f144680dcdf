/*
 * Checks how the game's configuration is parsed from JSON, written back as text, and loaded from
 * an encrypted resource file. The parser tests turn strings into a GameConfigure and look at the
 * result; the loading test puts a file in a temporary resources folder and goes through
 * StorageSystem. One sample document serves both, so the object parsed straight from it is the
 * reference for the round trip and for the decrypted load. Malformed input has to surface as
 * ContentError, while an absent file gives an empty optional.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Runtime/Core/ContentError.h"
#include "Runtime/Core/SafetyUtils.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "game/Configure/ConfigureManager.h"
#include "game/Storage/StorageSystem.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TestFolder.h"

using namespace Brindle::Configure;
using Brindle::Core::ContentError;
using GameFramework::Localization::Language;
using Brindle::Strategy::Category::TagType;
using Brindle::Strategy::Region::RegionType;

namespace {

// The tests look entries up by position, so keep the list order when editing. Enums appear both by
// name and by number, one key is unknown, and the three languages have a filled, an empty and an
// absent level config.
const char* kDocument = R"({
  "localization": {
    "default language": "English",
    "language list": [
      { "language info": { "language": "English", "english name": "English", "display name": "English",
                           "two letter ISO language name": "en", "is right to left": false },
        "level config": { "regions": [ { "region": "Normal",
                                         "tags": [ { "tag": "Normal", "count": 120 }, { "tag": 2, "count": 40 } ] } ] } },
      { "language info": { "language": 3, "english name": "French", "display name": "Fran\u00e7ais",
                           "two letter ISO language name": "fr", "is right to left": false },
        "level config": {} },
      { "language info": { "language": "German" } }
    ],
    "unknown": 1
  },
  "": {
    "daily reward": {
      "reset day": 7,
      "daily reward list": [ { "type": "Day1", "day": 1, "gem count": 10 }, { "type": "Day3", "day": 3, "gem count": 30 },
                             { "type": 0, "day": 9, "gem count": 99 } ]
    }
  }
})";

}  // namespace

TEST(ConfigureManager, ReadsTheDocument) {
    GameConfigure config = ConfigureManager::FromJson(kDocument);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(config.Localization(), nullptr);
    const auto& loc = *config.Localization();
    EXPECT_EQ(loc.DefaultLanguage(), Language::English);
    ASSERT_EQ(loc.LanguageConfigures().size(), 3u);
    const auto& english = loc.LanguageConfigures()[0];
    EXPECT_EQ(english.LanguageInfo()->TwoLetterISOLanguageName(), "en");
    ASSERT_NE(english.LevelConfig()->Regions(), nullptr);
    const auto& region = english.LevelConfig()->Regions()->at(0);
    EXPECT_EQ(region.Region(), RegionType::Normal);
    ASSERT_EQ(region.Tags().size(), 2u);
    EXPECT_EQ(region.Tags()[1].Tag(), TagType::Addition_2Digits) << "a number reads like the name";
    EXPECT_EQ(region.Tags()[0].Count(), 120);
    const auto& french = loc.LanguageConfigures()[1];
    EXPECT_EQ(french.LanguageInfo()->Language(), Language::French);
    // The raw string keeps the escape as six plain characters, so a match here shows that the JSON
    // parser decoded it.
    EXPECT_EQ(french.LanguageInfo()->DisplayName(), "Fran\u00e7ais");
    // An empty object still yields a level config, with null regions; leaving the key out, as
    // German does, yields a null level config.
    EXPECT_EQ(french.LevelConfig()->Regions(), nullptr);
    EXPECT_EQ(loc.LanguageConfigures()[2].LevelConfig(), nullptr);

    ASSERT_NE(config.Strategy(), nullptr);
    const auto* reward = config.Strategy()->DailyReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->ResetDay(), 7);
    ASSERT_EQ(reward->DailyRewardInfos().size(), 3u) << "duplicates are kept; the reader of the list takes the first";
    EXPECT_EQ(reward->DailyRewardInfos()[1].Type(), DailyRewardType::Day3);
    EXPECT_EQ(reward->DailyRewardInfos()[1].GemCount(), 30);
}

// A top-level name the parser does not know is passed over without an error, so both blocks stay
// null.
TEST(ConfigureManager, TheStrategyBlockLivesOnlyUnderTheEmptyName) {
    auto config = ConfigureManager::FromJson(R"({"strategy": {"daily reward": {"reset day": 7}}})");
    EXPECT_EQ(config.Strategy(), nullptr);
    EXPECT_EQ(config.Localization(), nullptr);
}

TEST(ConfigureManager, ToJsonIsIndentedByNameAndReadsBackEqual) {
    GameConfigure config = ConfigureManager::FromJson(kDocument);
    std::string text = ConfigureManager::ToJson(config);
    // The line break and two spaces pin the indent width as well as the key.
    EXPECT_NE(text.find("\n  \"localization\": {"), std::string::npos) << text;
    // The document gave this tag as the number 2; writing turns it into the name.
    EXPECT_NE(text.find("\"tag\": \"Addition_2Digits\""), std::string::npos);
    EXPECT_NE(text.find("\"type\": \"Day1\""), std::string::npos);
    EXPECT_NE(text.find("\"\": {"), std::string::npos);
    // Objects are compared, not texts, since numeric enums come back as names.
    EXPECT_EQ(ConfigureManager::FromJson(text), config);
}

TEST(ConfigureManager, WrongShapesAreErrors) {
    // In order: no text, a list at the top, a number for an object, an unknown enum name, a
    // boolean enum, an object for a list, a string for a count, a fraction for a whole number, and
    // an unknown reward type.
    const char* cases[] = {
        "",
        "[]",
        "{\"localization\": 5}",
        "{\"localization\": {\"default language\": \"Klingon\"}}",
        "{\"localization\": {\"default language\": true}}",
        "{\"localization\": {\"language list\": {}}}",
        "{\"localization\": {\"language list\": [{\"level config\": {\"regions\": [{\"tags\": [{\"count\": \"9\"}]}]}}]}}",
        "{\"\": {\"daily reward\": {\"reset day\": 1.5}}}",
        "{\"\": {\"daily reward\": {\"daily reward list\": [{\"type\": \"Day8\"}]}}}",
    };
    for (const char* text : cases) EXPECT_THROW(ConfigureManager::FromJson(text), ContentError) << text;
}

class LoadGameConfigureTest : public ::testing::Test {
protected:
    // The resources path is set after the reset, so the reset cannot undo it.
    void SetUp() override {
        TestSupport::ResetEngine();
        dir_ = TestSupport::FreshTestFolder("brindle-config");
        std::filesystem::create_directories(dir_ / "Brindle" / "Configs");
        Engine::Paths::SetResourcesDir(dir_.string());
    }
    void TearDown() override {
        TestSupport::ResetEngine();
        std::filesystem::remove_all(dir_);
    }
    // Binary mode keeps encrypted bytes unaltered, and the temporary stream closes at the end of
    // the statement, so the file is complete before a load. A second call replaces the earlier
    // content.
    void Write(const std::string& text) {
        std::ofstream(dir_ / "Brindle" / "Configs" / "Config.bytes", std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

TEST_F(LoadGameConfigureTest, OpensTheEnvelopeOrReportsWhatIsWrong) {
    // Nothing has been written yet, so this is the absent-file case.
    EXPECT_FALSE(Brindle::Storage::StorageSystem::LoadGameConfigure().has_value());

    Write(Brindle::Core::SafetyUtils::Encrypt(std::string(kDocument), Brindle::Core::SafetyUtils::SecretKey()));
    auto config = Brindle::Storage::StorageSystem::LoadGameConfigure();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(*config, ConfigureManager::FromJson(kDocument));

    Write("not an envelope");
    EXPECT_THROW(Brindle::Storage::StorageSystem::LoadGameConfigure(), ContentError);
    // This envelope opens properly; the error comes from the list where the parser wants an
    // object.
    Write(Brindle::Core::SafetyUtils::Encrypt(std::string("{\"localization\": []}"), Brindle::Core::SafetyUtils::SecretKey()));
    EXPECT_THROW(Brindle::Storage::StorageSystem::LoadGameConfigure(), ContentError);
}
