// Loading the level collections and the lookups of play.
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "GameFixture.h"
#include "GameFramework/Runtime/ApplicationController.h"
#include "engine/net/Http.h"
#include "engine/resources/Resources.h"
#include "LoopbackServer.h"

namespace GameTesting {
namespace {

using Brindle::Game::LevelCollectionManager;

// Exercises how level collections get from resource files or a host into memory, and how play then
// finds levels and pictures in them. The loading tests write content first, boot the game on it
// and step frames by hand, since loads complete and call back while frames run. The lookup tests
// need no game and call static functions on collections built in memory. Tests that use a host
// shut HTTP down while their local server still exists.
class LevelLoadingTest : public GameTest {};

// The order matters: the start-up selection is compared with this list element by element.
const std::vector<Language> kAllLanguages{Language::English, Language::Spanish, Language::Portuguese, Language::French,
                                          Language::German};

TEST_F(LevelLoadingTest, OneCollectionPerOfferedLanguageUnderNormal) {
    WriteContent({.languages = kAllLanguages});
    // A file of another tag is never read.
    WriteResource(LevelPath(Language::English, TagType::Addition_1Digits), std::string("not a collection"));
    BootAndLoad();
    EXPECT_EQ(Levels().LoadedCollectionCount(), kAllLanguages.size());
    for (Language language : kAllLanguages) {
        SCOPED_TRACE(std::string(ToString(language)));
        const Brindle::Core::LevelCollection* collection = nullptr;
        EXPECT_TRUE(Levels().TryGetLevelCollection(language, TagType::Normal, collection));
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->chapters.size(), 2u);
        // The pointer still holds the Normal collection from the lookup above, so the null check
        // after this proves that a failed lookup clears it.
        EXPECT_FALSE(Levels().TryGetLevelCollection(language, TagType::Addition_1Digits, collection));
        EXPECT_EQ(collection, nullptr);
        const Brindle::Core::Level* level = nullptr;
        EXPECT_TRUE(Levels().TryGetLevel(language, TagType::Normal, Brindle::GameMode::Normal, 0, level));
        EXPECT_FALSE(Levels().TryGetLevel(language, TagType::Addition_1Digits, Brindle::GameMode::Normal, 0, level));
    }
}

TEST(LevelLookupTest, IndexesFollowChaptersOfFour) {
    auto collection = MakeCollection(3, 2);  // 4 + 4 + 2 levels
    // The count is chapters times four, 3 x 4 = 12, although the last chapter holds two levels. An
    // index below the count can therefore still have no level behind it.
    EXPECT_EQ(LevelCollectionManager::GetLevelCount(collection), 12);
    const Brindle::Core::Level* level = nullptr;
    // Index i lies in chapter i / 4 at place i % 4, so level 9 is the second one of the third
    // chapter.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(LevelCollectionManager::TryGetLevel(collection, i, level)) << i;
        EXPECT_EQ(level->questions[0].text, "L" + std::to_string(i) + "Q0");
    }
    // 10 and 11 are below the count of 12 but fall in the gap of the short last chapter; 12 and 13
    // lie past the last chapter altogether.
    for (int i : {-1, 10, 11, 12, 13}) {
        EXPECT_FALSE(LevelCollectionManager::TryGetLevel(collection, i, level)) << i;
        EXPECT_EQ(level, nullptr);
    }
    Brindle::Core::LevelCollection empty;
    EXPECT_FALSE(LevelCollectionManager::TryGetLevel(empty, 0, level));
}

// Faults of the content are logged; they store nothing and never hold up the callback.
TEST_F(LevelLoadingTest, BrokenOrMissingCollectionsCompleteWithoutThem) {
    // Each of three languages fails at a different step: Spanish has no file, French cannot be
    // deciphered, German deciphers to JSON that breaks off. English and Portuguese stay intact,
    // hence the two collections expected below.
    WriteContent({.languages = kAllLanguages, .withoutLevels = {Language::Spanish}});
    WriteResource(LevelPath(Language::French), std::string("bm90IGEgY29sbGVjdGlvbg=="));  // Base64, not a cipher text
    WriteResource(LevelPath(Language::German),
                  Brindle::Core::SafetyUtils::Encrypt("{\"cpt\": [", Brindle::Core::SafetyUtils::SecretKey()));
    // Has to be in place before the boot, because the messages checked below are logged while the
    // collections load.
    Engine::LogCapture log;
    BootAndLoad();
    EXPECT_EQ(Levels().LoadedCollectionCount(), 2u);
    EXPECT_TRUE(log.Contains("Level collection missing: Brindle/Levels/Spanish/Normal/Normal/Level"));
    EXPECT_TRUE(log.Contains("Level collection cannot be read: Brindle/Levels/French/Normal/Normal/Level"));
    EXPECT_TRUE(log.Contains("Level collection cannot be read: Brindle/Levels/German/Normal/Normal/Level"));
    EXPECT_TRUE(log.Contains("Level collections loaded: 2"));
    const Brindle::Core::LevelCollection* collection = nullptr;
    EXPECT_FALSE(Levels().TryGetLevelCollection(Language::German, TagType::Normal, collection));
}

TEST_F(LevelLoadingTest, RepeatedAndReloadedLanguagesCompleteAtOnce) {
    WriteContent({});
    BootAndLoad();
    // Loaded languages are not read again: the file is gone and the collection stays.
    RemoveResource(LevelPath(Language::English));
    Engine::LogCapture log;
    int calls = 0;
    // The doubled entry is logged and dropped, and the callback belongs to the request, not to a
    // language: two entries give one call.
    Levels().StartLoadLevelCollection({Language::English, Language::English}, [&] { ++calls; });
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains("listed twice"));
    EXPECT_FALSE(log.Contains("Level collection missing"));
    EXPECT_EQ(Levels().LoadedCollectionCount(), 1u);

    // A language the region table does not list completes without a collection.
    int unlisted = 0;
    Levels().StartLoadLevelCollection({static_cast<Language>(9)}, [&] { ++unlisted; });
    Frames(2);
    EXPECT_EQ(unlisted, 1);
    EXPECT_TRUE(log.Contains("has no entry in the region table"));

    int empty = 0;
    // A request with nothing to load still calls back, so a caller can wait on it without checking
    // for an empty list.
    Levels().StartLoadLevelCollection({}, [&] { ++empty; });
    Frames(2);
    EXPECT_EQ(empty, 1);
}

TEST_F(LevelLoadingTest, TheCallbackWaitsForEveryLanguage) {
    WriteContent({.languages = kAllLanguages});
    Boot();
    int calls = 0;
    bool allStoredAtCallback = false;
    // Boot has run only the first frame, so this request comes in before the test has waited for
    // the start-up load.
    Levels().StartLoadLevelCollection(kAllLanguages, [&] {
        ++calls;
        // Read inside the callback on purpose: after RunUntilLoaded the count would be complete
        // even if the callback had come too early.
        allStoredAtCallback = Levels().LoadedCollectionCount() == kAllLanguages.size();
    });
    RunUntilLoaded();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(allStoredAtCallback);
}

TEST_F(LevelLoadingTest, PicturesAreCachedOnceFoundAndRetriedWhileMissing) {
    WriteContent({});
    BootAndLoad();
    Engine::SpritePtr picture;
    // A miss must not be remembered, or the same name could not succeed once its file is written
    // below.
    EXPECT_FALSE(Levels().TryGetLevelImage("triangle", picture));
    EXPECT_EQ(picture, nullptr);
    WritePicture("triangle", 6, 4);
    ASSERT_TRUE(Levels().TryGetLevelImage("triangle", picture));
    EXPECT_EQ(picture->w, 6);
    EXPECT_EQ(picture->h, 4);
    EXPECT_FLOAT_EQ(picture->pivot.x, 0.5f);
    ASSERT_NE(picture->image, nullptr);
    // Four bytes for each pixel: 6 x 4 x 4 = 96.
    EXPECT_EQ(picture->image->rgba.size(), 6u * 4u * 4u);
    // Once loaded it is kept: the file is not read again.
    RemoveResource("Brindle/Images/triangle");
    Engine::SpritePtr again;
    ASSERT_TRUE(Levels().TryGetLevelImage("triangle", again));
    // Comparing the pointers shows that the cached sprite itself is handed out, not a second
    // decoding of the picture.
    EXPECT_EQ(again, picture);

    // A picture that is not a WebP image inside the envelope is not found.
    WriteResource("Brindle/Images/broken",
                  Brindle::Core::SafetyUtils::Encrypt(std::string("plain text"), Brindle::Core::SafetyUtils::SecretKey()));
    // This one deciphers correctly and fails at the WebP decoding; the "unsealed" one below was
    // never enciphered at all.
    EXPECT_FALSE(Levels().TryGetLevelImage("broken", picture));
    WriteResource("Brindle/Images/unsealed", std::string("0123456789abcdef"));
    EXPECT_FALSE(Levels().TryGetLevelImage("unsealed", picture));
}


// Places a picture by the running level number: level 5 goes to chapter 1, place 1. Nothing is
// range-checked, so the level and the question must exist in the collection.
void SetImage(Brindle::Core::LevelCollection& collection, int level, int question, const std::string& name) {
    collection.chapters[static_cast<std::size_t>(level / 4)].levels[static_cast<std::size_t>(level % 4)]
        .questions[static_cast<std::size_t>(question)]
        .info.image = name;
}

TEST(LevelLookupTest, PicturesAheadAreThoseOfTheNextLevelsInPlayOrder) {
    auto collection = MakeCollection(3, 2);  // levels 0 to 9
    SetImage(collection, 1, 0, "a");
    SetImage(collection, 1, 2, "b");
    SetImage(collection, 2, 1, "a");  // met again: fetched once
    SetImage(collection, 5, 0, "c");
    SetImage(collection, 9, 2, "d");
    // The window covers `count` levels starting with `from` itself, and names come in level and
    // question order without repeats. From 2 with 4 it spans levels 2 to 5 and finds "a" and "c";
    // from 8 with 4 it stops at level 9, the last one. A start past the end or a count of zero
    // gives nothing.
    struct Case {
        int from, count;
        std::vector<std::string> names;
    } cases[] = {
        {0, 4, {"a", "b"}}, {2, 4, {"a", "c"}}, {6, 4, {"d"}}, {8, 4, {"d"}},
        {10, 4, {}},        {-3, 4, {}},        {1, 1, {"a", "b"}}, {0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " +" + std::to_string(c.count));
        EXPECT_EQ(LevelCollectionManager::ImagesAhead(collection, c.from, c.count), c.names);
    }
}

TEST(LevelLookupTest, TheStartLoadsTheCurrentLanguageAndThoseNeedingNoDownload) {
    // Stands in for the question whether a language must be downloaded: those in the set must, the
    // others are on the device. The set is captured by value because the returned function
    // outlives the parameter.
    auto onTheHost = [](std::set<Language> remote) {
        return [remote](Language language) { return remote.count(language) != 0; };
    };
    // A null function means that no language needs a download. The last row shows that the current
    // language is loaded even when it does need one, while the others on the host are left out.
    struct Case {
        Language current;
        std::function<bool(Language)> needsDownload;
        std::vector<Language> loaded;
    } cases[] = {
        {Language::English, nullptr, kAllLanguages},
        {Language::English, onTheHost({}), kAllLanguages},
        {Language::English, onTheHost({Language::German, Language::French}),
         {Language::English, Language::Spanish, Language::Portuguese}},
        {Language::German, onTheHost({Language::English, Language::Spanish, Language::Portuguese, Language::French,
                                      Language::German}),
         {Language::German}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.current)));
        EXPECT_EQ(LevelCollectionManager::LanguagesToLoadAtStart(kAllLanguages, c.current, c.needsDownload), c.loaded);
    }
}

// What the language popup shows comes from here: loading while the collection comes, failed when
// it could not be had, loaded once it is in; a failed language is tried again when asked.
TEST_F(LevelLoadingTest, EachLanguageSaysHowFarItsCollectionIs) {
    using Load = LevelCollectionManager::LanguageLoad;
    WriteContent({.languages = kAllLanguages, .withoutLevels = {Language::Spanish}});
    BootAndLoad();
    EXPECT_EQ(Levels().GetLanguageLoad(Language::English), Load::Loaded);
    EXPECT_EQ(Levels().GetLanguageLoad(Language::Spanish), Load::Failed);

    // The file appears only after its load has failed, so the next request has to look again
    // rather than trust the recorded failure.
    WriteResource(LevelPath(Language::Spanish), Brindle::Core::LevelCollectionJson::PackLevelCollectionData(
                                                    MakeCollection(1), Brindle::Core::SafetyUtils::SecretKey()));
    int calls = 0;
    Levels().StartLoadLevelCollection({Language::Spanish}, [&] { ++calls; });
    // A second ask while it comes waits for the same load.
    Levels().StartLoadLevelCollection({Language::Spanish}, [&] { ++calls; });
    // One frame starts the load without finishing it, which makes the Loading state visible.
    Frames(1);
    EXPECT_EQ(Levels().GetLanguageLoad(Language::Spanish), Load::Loading);
    // The bound turns a callback that never comes into a failed expectation instead of a hang.
    for (int i = 0; i < 600 && calls < 2; ++i) Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Levels().GetLanguageLoad(Language::Spanish), Load::Loaded);
    EXPECT_EQ(Levels().LoadedCollectionCount(), kAllLanguages.size());
}

// A load stopped before its end (its host gone) leaves the language to be tried again.
TEST_F(LevelLoadingTest, ALanguageLoadStoppedMidwayIsNotLeftLoading) {
    using Load = LevelCollectionManager::LanguageLoad;
    WriteContent({.languages = kAllLanguages, .withoutLevels = {Language::German}});
    BootAndLoad();
    TestSupport::LoopbackServer server;
    // Keeps the answer back so that the load can be stopped while it is under way.
    server.Hold(true);
    server.Serve("/content/de.bytes", Brindle::Core::LevelCollectionJson::PackLevelCollectionData(
                                          MakeCollection(1), Brindle::Core::SafetyUtils::SecretKey()));
    // The map leads from a resource path with its ".bytes" ending to the file name on the host.
    Engine::Resources::SetRemote(server.Url("/content/"),
                                 {{LevelPath(Language::German) + ".bytes", "de.bytes"}});
    bool called = false;
    Levels().StartLoadLevelCollection({Language::German}, [&] { called = true; });
    Frames(2);
    ASSERT_EQ(Levels().GetLanguageLoad(Language::German), Load::Loading);
    // The load runs as a routine on the application controller, so stopping that object's routines
    // cuts it off before its callback.
    Engine::Routines::StopAll(GameFramework::ApplicationController::Instance());
    // Had it stayed Loading, a later request would wait for a load that no longer runs.
    EXPECT_EQ(Levels().GetLanguageLoad(Language::German), Load::NotLoaded);
    EXPECT_FALSE(called);

    server.Hold(false);
    Levels().StartLoadLevelCollection({Language::German}, [&] { called = true; });
    // The answer now comes over a real socket, so frames alone may run out too soon; the short
    // sleep gives the transfer time, about four seconds at the least before giving up.
    for (int i = 0; i < 2000 && !called; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(Levels().GetLanguageLoad(Language::German), Load::Loaded);
    // Comes before the end of the scope, where the server goes away.
    Engine::Http::Shutdown();
}

// Pictures on the host are fetched ahead of play; those on the device or named nowhere are not.
TEST_F(LevelLoadingTest, PicturesOfTheNextLevelsAreFetchedAhead) {
    WriteContent({});
    BootAndLoad();
    TestSupport::LoopbackServer server;
    server.Serve("/content/p1.bytes", "", 0);  // never answers: the fetches stay running
    server.Serve("/content/p2.bytes", "", 0);
    Engine::Resources::SetRemote(server.Url("/content/"), {{"Brindle/Images/far.bytes", "p1.bytes"},
                                                           {"Brindle/Images/near.bytes", "p2.bytes"}});
    WriteResource("Brindle/Images/here.bytes", std::string("on the device"));
    // Two chapters, levels 0 to 7. The pictures cover each situation: on the device, on the host,
    // and named by a level but found in neither place.
    auto collection = MakeCollection(2);
    SetImage(collection, 0, 0, "here");
    SetImage(collection, 1, 0, "near");
    SetImage(collection, 2, 0, "nowhere");
    SetImage(collection, 6, 0, "far");
    WriteResource(LevelPath(Language::English, TagType::Normal), Brindle::Core::LevelCollectionJson::PackLevelCollectionData(
                                                                     collection, Brindle::Core::SafetyUtils::SecretKey()));
    // The English collection in memory is the fixture's; a fresh manager reads this one.
    LevelCollectionManager levels;
    bool loaded = false;
    levels.StartLoadLevelCollection({Language::English}, [&] { loaded = true; });
    for (int i = 0; i < 600 && !loaded; ++i) Frames(1);
    ASSERT_TRUE(loaded);
    // The window is four levels from the given index. Level 0's picture is on the device and level
    // 2's is nowhere, so only "near" counts.
    EXPECT_EQ(levels.PrefetchLevelImages(Language::English, TagType::Normal, 0), 1);  // levels 0-3: near
    // The result counts the pictures being fetched for the window, not newly started fetches:
    // "near" is still running from the call before and is counted again.
    EXPECT_EQ(levels.PrefetchLevelImages(Language::English, TagType::Normal, 1), 1);  // near again, one fetch
    EXPECT_EQ(Engine::Resources::FetchesRunning(), 1);
    // Level 6 is the last one inside this window, and "far" adds a second fetch beside the one
    // still running.
    EXPECT_EQ(levels.PrefetchLevelImages(Language::English, TagType::Normal, 3), 1);  // levels 3-6: far
    EXPECT_EQ(Engine::Resources::FetchesRunning(), 2);
    EXPECT_EQ(levels.PrefetchLevelImages(Language::English, TagType::Addition_1Digits, 0), 0);  // not loaded
    // Ends the two fetches that would never be answered, while the server is still there.
    Engine::Http::Shutdown();
}

}  // namespace
}  // namespace GameTesting
