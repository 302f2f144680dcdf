/*
 * Tests the storage framework apart from the game, with a small record, a container for it and a
 * group of three such containers. Data() loads a record or creates and stores its defaults; a
 * change then marks the record, its container and the group dirty, and SaveData on the group goes
 * back down and writes the dirty ones. The containers are not handed a storage, yet their writes
 * arrive at the one a test declares, so it has to exist before the first Data() call.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Storage/File.h"
#include "GameFramework/Runtime/Storage/Path.h"
#include "GameFramework/Runtime/Storage/StorageDataContainer.h"
#include "GameFramework/Runtime/Storage/StorageRecordJson.h"
#include "StorageFixture.h"
#include "engine/core/Log.h"

using namespace GameFramework::Storage;

namespace {

// A record with one field of each accessor kind.
class Sample : public StorageRecord<Sample> {
public:
    // Only declared here, because its base class takes Sample as an argument and GetDefaultData
    // constructs one; it is defined once Sample is complete.
    class Container;
    std::int32_t Count() const { return count; }
    // Setting an equal value leaves the record clean, so calling SetCount(5) on a fresh record
    // changes nothing.
    void SetCount(std::int32_t v) { SetProperty(count, v); }
    const std::string& Name() const { return name; }
    void SetName(std::string v) { SetProperty(name, std::move(v)); }
    // Marks the record dirty on each call, even for a mere read, since the returned reference
    // allows changes.
    std::vector<std::int32_t>& Items() { return GetPropertyDirty(items); }
    void SetItems(std::vector<std::int32_t> v) { SetPropertyDirty(items, std::move(v)); }

    // One list of members serves both reading and writing. Its order is the order in the stored
    // text, and the keys need not match the member names, as "the name" shows.
    template <typename V>
    void Fields(V& v) {
        v("count", count);
        v("the name", name);
        v("items", items);
    }

private:
    // These initial values are also what a record keeps when a stored text lacks a member or holds
    // an unusable one.
    std::int32_t count = 5;
    std::string name = "none";
    std::vector<std::int32_t> items;
};

class Sample::Container : public StorageDataContainerOf<Sample> {
public:
    Container(StorageDataContainer* parent, std::string key_) : StorageDataContainerOf(parent), key(std::move(key_)) {}
    // Joined with an underscore for the preferences store, so the key "A" is stored as Test_A.
    PathParts StoragePaths() const override { return {"Test", key}; }
    std::unique_ptr<Sample> GetDefaultData() const override { return std::make_unique<Sample>(); }
    std::string key;
};

class Group : public StorageDataContainer {
public:
    // Passing the group as parent is what lets a change in one record reach the group's dirty flag
    // and event.
    Group() : a(this, "A"), b(this, "B"), c(this, "C") {}
    Sample::Container a, b, c;

protected:
    // The calls fix the order of writing, whatever order the records were changed in. A container
    // left out here would not be written when the group is saved.
    void OnSaveData() override {
        a.SaveData();
        b.SaveData();
        c.SaveData();
    }
};

class StorageFramework : public StorageTest {};

}  // namespace

TEST(StoragePath, JoinsPartsWithTheirSeparators) {
    struct Case {
        PathParts parts;
        std::string key, resource;
    };
    const Case cases[] = {
        {{"Brindle"}, "Brindle", "Brindle"},
        {{"Brindle", "User", "Player"}, "Brindle_User_Player", "Brindle/User/Player"},
        {{}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Path::GetPrefKey(c.parts), c.key);
        EXPECT_EQ(Path::GetResourcePath(c.parts), c.resource);
        EXPECT_EQ(Path::GetPathArray(c.parts), c.parts);
    }
    EXPECT_EQ(Path::GetFilePath("/data", {"a", "b.txt"}), "/data/a/b.txt");
}

TEST_F(StorageFramework, DirtyFlagsFollowRealChangesAndCollectionReads) {
    RecordingStorage<StorageSystem> storage;
    Group group;
    int recordEvents = 0, groupEvents = 0;
    Sample& s = group.a.Data();
    // The event fires when a record goes from clean to dirty, not at each change: setting 6 and
    // then 7 counts once, and it can fire again only after a save has cleared the flag.
    s.OnDirty().Add([&] { ++recordEvents; });
    group.OnDirty().Add([&] { ++groupEvents; });

    s.SetCount(5);  // equal value
    s.SetName("none");
    EXPECT_FALSE(s.IsDirty());
    EXPECT_FALSE(group.IsDirty());

    s.SetCount(6);
    s.SetCount(7);  // second change: no second event
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(group.a.IsDirty());
    EXPECT_TRUE(group.IsDirty());
    EXPECT_EQ(recordEvents, 1);
    EXPECT_EQ(groupEvents, 1);

    // The first Data() call stored the defaults, and that write must not be counted with the save.
    storage.written.clear();
    group.SaveData();
    EXPECT_EQ(storage.written, std::vector<std::string>{"Test_A"});
    EXPECT_FALSE(s.IsDirty());
    EXPECT_FALSE(group.IsDirty());

    // Merely reading a collection marks the record dirty again, and the parents with it.
    (void)s.Items();
    EXPECT_EQ(recordEvents, 2);
    EXPECT_EQ(groupEvents, 2);
    storage.written.clear();
    group.SaveData();
    group.SaveData();  // clean: nothing
    EXPECT_EQ(storage.written, std::vector<std::string>{"Test_A"});
}

TEST_F(StorageFramework, SaveWritesExactlyTheDirtyRecordsInOrder) {
    RecordingStorage<StorageSystem> storage;
    Group group;
    group.c.Data().SetCount(1);
    // Loading alone does not make a record dirty, so Test_B must be missing from the save.
    group.b.Data();  // loaded, unchanged
    group.a.Data().SetItems({1, 2});
    storage.written.clear();
    group.SaveData();
    EXPECT_EQ(storage.written, (std::vector<std::string>{"Test_A", "Test_C"}));
}

TEST_F(StorageFramework, FirstAccessStoresDefaultsOnceAndKeepsTheObject) {
    RecordingStorage<StorageSystem> storage;
    Group group;
    Sample* first = &group.a.Data();
    EXPECT_EQ(storage.written, std::vector<std::string>{"Test_A"});
    EXPECT_EQ(Stored("Test_A"), R"({"count":5,"the name":"none","items":[]})");
    EXPECT_FALSE(first->IsDirty());
    // Callers may hold on to the record: a later Data() returns the same object and writes
    // nothing.
    EXPECT_EQ(&group.a.Data(), first);
    EXPECT_EQ(storage.written.size(), 1u);
}

TEST_F(StorageFramework, ReadsStoredTextsLeniently) {
    struct Case {
        const char* text;
        std::int32_t count;
        const char* name;
        std::vector<std::int32_t> items;
        bool rewritten;  // unreadable as a whole: defaults written back
    };
    // One bad member costs only that member, while a text that is no JSON object costs the whole
    // record. A null string reads as empty, not as the default "none". 4294967296 is 2^32, one
    // past what 32 bits can hold, and is refused instead of wrapping round to 0.
    const Case cases[] = {
        {R"({"count":9,"the name":"x","items":[3]})", 9, "x", {3}, false},
        {R"({"items":[1],"extra":{"a":1},"count":2})", 2, "none", {1}, false},  // missing + extra member
        {R"({"count":"many","the name":null})", 5, "", {}, false},               // bad member keeps its default
        {R"({"count":4294967296})", 5, "none", {}, false},
        {"", 5, "none", {}, true},
        {"null", 5, "none", {}, true},
        {"{\"count\":", 5, "none", {}, true},
        {"[1,2]", 5, "none", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Put in place before the group exists, so that the first Data() call finds this text and
        // not a missing key.
        Engine::Prefs::Store().SetString("Test_A", c.text);
        Engine::LogCapture log;
        RecordingStorage<StorageSystem> storage;
        Group group;
        Sample& s = group.a.Data();
        EXPECT_EQ(s.Count(), c.count);
        EXPECT_EQ(s.Name(), c.name);
        // Items() makes the record dirty, but nothing is written until a save, so the check of
        // written below still sees only what loading did.
        EXPECT_EQ(s.Items(), c.items);
        EXPECT_EQ(!storage.written.empty(), c.rewritten);
        if (c.rewritten) {
            EXPECT_TRUE(log.Contains("Test_A"));
            EXPECT_EQ(Stored("Test_A"), R"({"count":5,"the name":"none","items":[]})");
        }
    }
}

TEST_F(StorageFramework, FilesAreWrittenWholeAndStayInsideTheDirectory) {
    StorageSystem storage;
    EXPECT_TRUE(storage.SaveFile("first", {"cache", "a.txt"}));
    // Saving to the same path again replaces the file, so the load below must give "second" alone.
    EXPECT_TRUE(storage.SaveFile("second", {"cache", "a.txt"}));
    std::string text = "junk";
    EXPECT_TRUE(storage.TryLoadFile(text, {"cache", "a.txt"}));
    EXPECT_EQ(text, "second");
    EXPECT_FALSE(storage.TryLoadFile(text, {"cache", "missing.txt"}));
    // A failed load empties the text instead of leaving the earlier "second" in it.
    EXPECT_EQ(text, "");
    Engine::LogCapture log;
    // Two ways out of the directory: climbing with "..", and an absolute part, which in a
    // std::filesystem join would replace the base path altogether. Both are refused with false,
    // not with an exception.
    EXPECT_FALSE(storage.SaveFile("x", {"..", "escape.txt"}));
    EXPECT_FALSE(storage.SaveFile("x", {"/tmp/escape.txt"}));
    EXPECT_FALSE(std::filesystem::exists(dir_.parent_path() / "escape.txt"));
}
