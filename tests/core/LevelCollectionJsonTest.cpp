/*
 * Writes level collections to JSON and to the packed envelope, reads them back, and fixes which
 * input the reader tolerates and which it refuses. A hand-built sample goes through both forms and
 * must come back equal, so a field lost on either side shows up. Hand-written JSON then covers
 * names in another case, unknown members and absent fields, which are accepted. Malformed text and
 * values of the wrong kind must raise ContentError.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/ContentError.h"
#include "Runtime/Core/LevelCollectionJson.h"
#include "Runtime/Core/SafetyUtils.h"

using namespace Brindle::Core;

namespace {

// The two questions differ in each field, and the options include a placeholder and a "|", so that
// a dropped or mixed-up value breaks equality. The chapters have four and two levels, which shows
// a level put in the wrong chapter.
LevelCollection Sample() {
    Question::Info info;
    info.tip = true;
    info.image = "Triangle";
    info.difficulty = 2;
    Question withPicture(info, "How many corners?", {Option(true, "3"), Option(false, "4"), Option(false, "{Empty}"), Option(false, "5")});
    Question::Info plain;
    plain.difficulty = 1;
    Question sum(plain, "11 + 22", {Option(false, "32"), Option(true, "33"), Option(false, "34"), Option(false, "1|2")});
    Level level({withPicture, sum});
    return LevelCollection({Chapter({level, level, level, level}), Chapter({level, level})});
}

}  // namespace

TEST(LevelCollectionJson, RoundTripsThroughJsonAndTheEnvelope) {
    auto collection = Sample();
    EXPECT_EQ(LevelCollectionJson::FromJson(LevelCollectionJson::ToJson(collection)), collection);

    // The reader below takes no pass phrase, so the collection is packed under the one SecretKey
    // gives and not under one chosen here.
    std::string packed = LevelCollectionJson::PackLevelCollectionData(collection, SafetyUtils::SecretKey());
    // Views the packed characters as unsigned bytes without copying them, so packed must outlive
    // the span.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size());
    EXPECT_EQ(LevelCollectionJson::ParseLevelCollectionData(bytes), collection);
}

TEST(LevelCollectionJson, ReadsTheDocumentedShapeLeniently) {
    const char* text = R"({
      "cpt": [ { "lev": [ { "que": [
        { "INFO": {"Tip": true, "diff": 3}, "val": "1\u25a1 \u00d7 3 = 36",
          "Opt": [ {"ans": true, "val": "2"}, {"ANS": false, "Val": "{Empty}"} ], "extra": [1, 2] },
        { "info": {"img": "", "diff": 1}, "val": "q2", "opt": [] },
        { "val": "no info" }
      ] } ] } ],
      "unknown": {"cpt": 5}
    })";
    auto c = LevelCollectionJson::FromJson(text);
    ASSERT_EQ(c.chapters.size(), 1u);
    const auto& qs = c.chapters[0].levels.at(0).questions;
    ASSERT_EQ(qs.size(), 3u);
    EXPECT_TRUE(qs[0].info.tip);
    EXPECT_EQ(qs[0].info.difficulty, 3);
    EXPECT_EQ(qs[0].info.image, "");
    EXPECT_EQ(qs[0].text, "1\u25a1 \u00d7 3 = 36");
    ASSERT_EQ(qs[0].options.size(), 2u);
    EXPECT_EQ(qs[0].options[1], Option(false, "{Empty}"));
    EXPECT_TRUE(qs[0].options[0].isAnswer);
    EXPECT_EQ(qs[1].info.image, "");
    // A question without an info object gets the default one, and absent options give an empty
    // list.
    EXPECT_EQ(qs[2].info, Question::Info());
    EXPECT_TRUE(qs[2].options.empty());
    EXPECT_TRUE(LevelCollectionJson::FromJson("{}").chapters.empty());
    // A "cpt" nested in an unknown member must not be taken for the real one, and a null list
    // counts as empty. A null inside the list is an error, as the next test shows.
    EXPECT_TRUE(LevelCollectionJson::FromJson(R"({"x": [[{"cpt": 1}], {"cpt": {"lev": 2}}], "cpt": null})").chapters.empty());

    // The exact name wins over one that differs in case, in either order.
    for (const char* text : {R"({"cpt":[{"lev":[{"que":[{"VAL":"a","val":"b"}]}]}]})",
                             R"({"cpt":[{"lev":[{"que":[{"val":"b","VAL":"a"}]}]}]})"}) {
        EXPECT_EQ(LevelCollectionJson::FromJson(text).chapters[0].levels[0].questions[0].text, "b") << text;
    }
}

TEST(LevelCollectionJson, WrongShapesAreErrors) {
    // Among the less obvious cases, a second value after the document is refused, 4294967296 is
    // 2^32 and does not fit 32 bits, 1.5 is no whole number, and the byte \xff never occurs in
    // valid UTF-8.
    const char* cases[] = {
        "",
        "null",
        "[]",
        "{\"cpt\": 3}",
        "{\"cpt\": [1]}",
        "{\"cpt\": [null]}",
        "{\"cpt\": {}}",
        "{\"cpt\": []} []",
        "{\"cpt\": [{\"lev\": [{\"que\": [{\"opt\": [{\"ans\": \"yes\"}]}]}]}]}",
        "{\"cpt\": [{\"lev\": [{\"que\": [{\"info\": {\"diff\": 1.5}}]}]}]}",
        "{\"cpt\": [{\"lev\": [{\"que\": [{\"info\": {\"diff\": 4294967296}}]}]}]}",
        "{\"cpt\": [{\"lev\": [{\"que\": [{\"val\": 7}]}]}]}",
        "{\"cpt\": [] ",
        "{\"cpt\": [{\"lev\": [{\"que\": [{\"val\": \"\xff\"}]}]}]}",
    };
    for (const char* text : cases) EXPECT_THROW(LevelCollectionJson::FromJson(text), ContentError) << text;
}
